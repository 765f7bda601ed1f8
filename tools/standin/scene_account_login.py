"""The account login scenes (Classes/scene/Login): the account login, its registration form and
the firm channel's login screen."""

IMAGES = [
    ("ui_background/login_bg.jpg", 1280, 720, (40, 60, 70)),
    ("ui/login_view/panel.png", 4, 4, (40, 60, 70)),  # the scene draws its own background
    ("ui/login_view/field_base.png", 360, 56, (30, 30, 30)),
    ("ui/login_view/button_login.png", 200, 80, (210, 120, 40)),
    ("ui/login_view/button_register.png", 200, 80, (60, 140, 90)),
    ("ui/login_view/button_close.png", 64, 64, (200, 60, 50)),
    ("ui/common/button/dot_normal.png", 24, 24, (220, 220, 220)),
    ("ui/common/button/dot_press.png", 24, 24, (160, 160, 160)),
    ("ui/common/button/vb_login_button_normal.png", 240, 90, (50, 110, 200)),
    ("ui/common/button/vb_login_button_down.png", 240, 90, (30, 70, 140)),
    ("ui/common/button/yf_login_button_normal.png", 240, 90, (60, 170, 80)),
    ("ui/common/button/yf_login_button_down.png", 240, 90, (40, 110, 50)),
    ("Login/Login/bg.jpg", 1280, 720, (50, 50, 80)),
    ("Login/RegisterView/panel.png", 600, 460, (70, 70, 100)),
    ("Login/RegisterView/button_register.png", 200, 80, (60, 140, 90)),
    ("Login/RegisterView/button_return.png", 200, 80, (140, 90, 60)),
]

_FIELD = {"text": "", "fontSize": 26, "touchAble": True}
LAYOUTS = [
    ("ui/login_view.json", (1280, 720), "login_view/panel.png", [
        ("TextField", "TextField_Name", 640, 420, dict(_FIELD, placeHolder="account")),
        ("TextField", "TextField_Password", 640, 340, dict(_FIELD, placeHolder="password", passwordEnable=True)),
        ("Button", "Button_Login", 520, 200, {"normalData": "login_view/button_login.png",
                                              "pressedData": "login_view/button_login.png"}),
        ("Button", "Button_Register", 760, 200, {"normalData": "login_view/button_register.png",
                                                 "pressedData": "login_view/button_register.png"}),
        ("Button", "Button_Close", 60, 660, {"normalData": "login_view/button_close.png",
                                               "pressedData": "login_view/button_close.png"}),
    ]),
    ("Login/RegisterView/RegisterView.json", (600, 460), "panel.png", [
        ("TextField", "TextField_Name", 300, 380, dict(_FIELD, placeHolder="account")),
        ("TextField", "TextField_Password", 300, 300, dict(_FIELD, placeHolder="password", passwordEnable=True)),
        ("TextField", "TextField_Confirm", 300, 220, dict(_FIELD, placeHolder="confirm", passwordEnable=True)),
        ("Button", "Button_Register", 180, 80, {"normalData": "button_register.png",
                                                "pressedData": "button_register.png"}),
        ("Button", "Button_Return", 420, 80, {"normalData": "button_return.png", "pressedData": "button_return.png"}),
    ]),
]

TEXT_KEYS = [
    ("USER_NAME_CAN_NOT_NULL", "Enter an account name"), ("PASSWORD_CAN_NOT_NULL", "Enter a password"),
    ("PASSWORD_NOT_MATCH", "The two passwords differ")
]
