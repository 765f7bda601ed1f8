"""The alert box (Classes/tips): its layout and the images it names."""

IMAGES = [
    ("ui/alert_box/panel.png", 600, 340, (70, 80, 110)),
    ("ui/alert_box/button_close.png", 64, 64, (200, 120, 40)),
]

LAYOUTS = [
    ("ui/alert_box.json", (600, 340), "alert_box/panel.png", [
        ("Label", "TextArea", 300, 200, {"text": "TextArea", "fontSize": 30, "areaWidth": 520, "areaHeight": 160,
                                          "hAlignment": 1, "vAlignment": 1}),
        ("Button", "button_close", 568, 308, {"normalData": "alert_box/button_close.png",
                                              "pressedData": "alert_box/button_close.png"}),
    ]),
]
