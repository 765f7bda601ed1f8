"""The stand-in resources, one module per feature: what its views name under res/.

A module here may hold any of these lists (the generator, tools/make_standin_res.py,
collects every module of this folder, in name order, so a new screen adds or
edits its own module and no shared list):

    IMAGES     (path under res/, width, height, colour or None for one picked from the
               name[, text or shape or captions]): the text is drawn on it large (on two lines,
               or a tall picture's letters stacked, where one line would read small; in a
               goods' icon, goods_<id>.png, below its middle and clear of its sides), or the
               shape (as in SHEETS) on a darker ground, or each caption [(text, x, y)] small
               with its left middle at (x, y) from the picture's lower left, as a layout
               places a widget (the words of figures the layout prints beside them); else a figure's shape when its name says it
               is one (a general, a soldier, a head: the generator's FIGURES), a ring
               round a clear middle when it frames another (a quality border: FRAME), else a
               button's caption (see LAYOUTS), else its colour alone; a
               character map (ATLASES, or a LabelAtlas's charMapFileData in a layout)
               draws its characters in the colour instead
    ATLASES    (path, first character, cell width, cell height): character maps the
               code sizes itself
    LAYOUTS    (path, (width, height), background image under ui/, [(class, name, x, y, own keys)]);
               a Button's pictures carry its own key "caption", else the words of its
               name ("button_random_name": "random name"); a picture that buttons of
               different captions share carries none, and each of those buttons gets
               its caption as its title
    ARMATURES  (path, armature name, [(movement, frames, looping)]), each movement
               moving the one bone "body" across its frames; a movement may add
               its frame events as a fourth item, [(frame, event name)]
    DRAWN_ARMATURES  (path, armature name, movements as above, (width, height, colour[, look])):
               the bone shows a frame "<name>_body.png" of that size and colour
               (a look is a shape, as in SHEETS, or a text drawn in place of the name),
               its feet at the origin, from a sheet "<stem>0.plist"/".png" beside it
    SHEETS     (plist path, [(frame name, width, height, colour[, shape])]): a sprite
               sheet of frames in rows, its image beside it; a frame is a block of its
               colour with its name, or with a shape (tools/standin_shapes.py: a
               soldier, a keep, a tower...) that figure in the colour on clear ground
    SOUNDS     paths of sounds: each a short silence
    PIXEL_IMAGES  (path, rows[, captions, ink]): an image drawn by the module,
               rows top first of (r, g, b) or (r, g, b, a) pixels, all of one
               kind, with each caption (text, x, y) drawn over them in the ink
    TEXT_KEYS  keys of the language package: a key alone reads as its words
               ("LOAD_ZONE_INFO": "Load zone info"), a (key, text) pair as the
               text, which keeps every argument the code passes ("Zone: %s")
    TEXT_FILES  (path, text): a file of the module's text, UTF-8
    TABLE_ROWS  (table path under res/, key column, [rows]): rows of a JSON table
               ("Items"), each replacing the table's row of the same key or appended;
               the table's other rows stay

Every path but a table's must be under one of the generator's stand-in
folders, and no two modules may write the same path. The generator writes
the box of each word it draws into a picture (a text, a caption, a figure's
foot word) to res/standin_words.json, where the
tests' layout check reads it.
"""
