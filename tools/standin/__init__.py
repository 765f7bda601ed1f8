"""The stand-in resources, one module per feature: what its views name under res/.

A module here may hold any of these lists (the generator, tools/make_standin_res.py,
collects every module of this folder, in name order, so a new screen adds or
edits its own module and no shared list):

    IMAGES     (path under res/, width, height, colour or None for one picked from the name)
    LAYOUTS    (path, (width, height), background image under ui/, [(class, name, x, y, own keys)])
    ARMATURES  (path, armature name, [(movement, frames, looping)]), each movement
               moving the one bone "body" across its frames; a movement may add
               its frame events as a fourth item, [(frame, event name)]
    DRAWN_ARMATURES  (path, armature name, movements as above, (width, height, colour)):
               the bone shows a frame "<name>_body.png" of that size and colour,
               its feet at the origin, from a sheet "<stem>0.plist"/".png" beside it
    SHEETS     (plist path, [(frame name, width, height, colour)]): a sprite sheet
               of solid frames side by side, its image beside it
    PIXEL_IMAGES  (path, rows): an image drawn by the module, rows top first of
               (r, g, b) or (r, g, b, a) pixels, all of one kind
    TEXT_KEYS  keys of the language package, shown as themselves
    TEXT_FILES  (path, text): a file of the module's text, UTF-8
    TABLE_ROWS  (table path under res/, key column, [rows]): rows of a JSON table
               ("Items"), each replacing the table's row of the same key or appended;
               the table's other rows stay

Every path but a table's must be under one of the generator's stand-in
folders, and no two modules may write the same path.
"""
