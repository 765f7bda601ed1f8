"""The PVE loading screen (Classes/view/pve): its picture between the black bands and the bus."""

IMAGES = [
    ("module/pve_loading_view/bg.jpg", 1280, 300, (90, 140, 190)),
]

DRAWN_ARMATURES = [
    ("module/pve_loading_view/gongjiaoche/gongjiaoche.ExportJson", "gongjiaoche", [("drive", 30, True)],
     (260, 220, (230, 180, 40))),
]

TEXT_KEYS = [("PVE_BATTLE_LOADING_TIP", "Tip: %s")]
