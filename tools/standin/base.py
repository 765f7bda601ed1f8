"""The UI bases (Classes/base): the ripple a touch shows."""

ARMATURES = [
    ("Animation/shouzhichubeng/shouzhichubeng.ExportJson", "shouzhichubeng", [("tap", 10, False)]),
]
