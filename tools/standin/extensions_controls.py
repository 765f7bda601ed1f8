"""The extension library's controls: the colour picker's sheet (its frame names are the picker's own).

The panel is 200 square, so the hue ring placed 8 in from its corner is centred on the picker and its band
(the ring shape's 61 to 86 from the centre) holds the ring's touch band and its dragger's path; the disc
placed 28 in is 120 across, so its saturation and brightness box (35 to 95) lies inside it.
"""

SHEETS = [("extensions/VLControlColourPickerSpriteSheet.plist", [
    ("menuColourPanelBackground", 200, 200, (60, 60, 70), "Colour"),
    ("huePickerBackground", 184, 184, (200, 200, 200), ("ring",)),
    ("colourPickerBackground", 120, 120, (255, 255, 255), "Hue"),
    ("colourPickerOverlay", 120, 120, (240, 240, 240), ("ring",)),
    ("colourPickerShadow", 120, 120, (20, 20, 20), ("ring",)),
    ("colourPicker", 12, 12, (250, 250, 250), ("ring",)),
])]
