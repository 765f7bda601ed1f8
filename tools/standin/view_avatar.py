"""The character avatar (Classes/view/avatar): the face base, the genders' defaults and a few fashion pieces."""

import standin_shapes

# The genders' default pieces, each drawn where it lies on the figure (they stand centred on one point): the face,
# the hair (its second picture, under a hat, only the hair at the sides) and the clothes.
PIXEL_IMAGES = [(path, standin_shapes.picture(("avatar_part", part, width, height), width, height, colour))
                for path, width, height, colour, part in [
    ("avatar/general/face_base.png", 120, 140, (230, 200, 170), "face"),
    ("avatar/male/hair/pengsongzongfa.png", 130, 60, (90, 60, 30), "short_hair"),
    ("avatar/male/hair/pengsongzongfa2.png", 130, 30, (90, 60, 30), "short_hair_sides"),
    ("avatar/female/hair/wenjingnvhai.png", 140, 90, (130, 80, 40), "long_hair"),
    ("avatar/female/hair/wenjingnvhai2.png", 140, 40, (130, 80, 40), "long_hair_sides"),
    ("avatar/male/clothes/lilingjiake.png", 160, 120, (60, 110, 200), "clothes"),
    ("avatar/female/clothes/jicheshaonv.png", 160, 120, (190, 80, 130), "clothes"),
]]

IMAGES = [
    # Fashion pieces the avatar's tests put on.
    ("avatar/fashion/hat/crown.png", 110, 50, (230, 200, 40)),
    ("avatar/fashion/hair/long.png", 140, 100, (200, 180, 60)),
    ("avatar/fashion/hair/long2.png", 140, 50, (210, 190, 80)),
    ("avatar/fashion/hair/long3.png", 140, 30, (220, 200, 100)),
    ("avatar/fashion/clothes/robe.png", 160, 130, (90, 150, 90)),
    ("avatar/fashion/trinket/glasses.png", 80, 20, (20, 20, 20)),
]

ARMATURES = [
    ("avatar/male/faceexpression/hupose/hupose.ExportJson", "hupose", [("blink", 12, True)]),
    ("avatar/female/faceexpression/ruoyousuosi/ruoyousuosi.ExportJson", "ruoyousuosi", [("blink", 12, True)]),
    ("avatar/fashion/background/stars/stars.ExportJson", "stars", [("twinkle", 12, True)]),
]
