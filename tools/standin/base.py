"""The UI bases (Classes/base): the ripple a touch shows, and the base widgets'
flags, frames, digits and bars."""

# The quality frames: rings of the quality's colour, which the item's picture shows through.
QUALITY_COLOURS = [
    ("white", (230, 230, 230)),
    ("green", (60, 200, 70)),
    ("blue", (60, 110, 230)),
    ("purple", (160, 70, 220)),
    ("orange", (240, 150, 40)),
    ("red", (220, 50, 50)),
]

IMAGES = [("Common/%s.png" % name, 96, 96, colour) for name, colour in QUALITY_COLOURS] + [
    # Digit maps of ten cells, "0" first: an item count (15 x 20) and page numbers (25 x 36).
    ("Common/number.png", 150, 20, (250, 250, 250)),
    ("Common/page_number.png", 250, 36, (250, 230, 120)),
    ("Common/seperator.png", 12, 36, (200, 200, 200)),
    ("ui/common/ico/default_item_icon.png", 64, 64, (120, 120, 120)),
    ("ui/common/grid/goods_cell.png", 100, 100, (70, 60, 50)),
    ("module/RookieGuide/reminder_bar.png", 560, 56, (40, 40, 90)),
    # The fashion cell's backgrounds, its strengthen tag with digits (28 x 36) and its expiry tag.
    ("Common/item_cell.png", 100, 100, (70, 60, 50)),
    ("Common/item_cell_lock.png", 100, 100, (40, 40, 40), "locked"),
    ("ui/fashion_panel/strengthen_tag.png", 40, 28, (230, 120, 30), "+"),
    ("ui/fashion_panel/strengthen_level_number.png", 280, 36, (250, 230, 120)),
    ("ui/fashion_panel/expire_tag.png", 60, 24, (200, 40, 40), "expired"),
]

ARMATURES = [
    ("Animation/shouzhichubeng/shouzhichubeng.ExportJson", "shouzhichubeng", [("tap", 10, False)]),
    ("Animation/hongsetishi/hongsetishi.ExportJson", "hongsetishi", [("blink", 20, True)]),
    ("Animation/zhuangbeijinjietishi/zhuangbeijinjietishi.ExportJson", "zhuangbeijinjietishi", [("bob", 20, True)]),
    ("Animation/pingmushuaxin/pingmushuaxin.ExportJson", "pingmushuaxin", [("shine", 30, True)]),
]

TEXT_KEYS = [
    ("SOLDIER_UPGRADE_REMINDER", "A soldier in your line-up can be upgraded"),
    ("FASHION_STRENGTHEN_REMINDER", "A fashion you wear can be strengthened"),
    ("NEW_FASHION_REMINDER", "You have a new fashion")
]

ATLASES = [("Common/number.png", "0", 15, 20), ("Common/page_number.png", "0", 25, 36),
           ("ui/fashion_panel/strengthen_level_number.png", "0", 28, 36)]
