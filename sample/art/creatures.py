"""The rigged models, with the clips that the client asks for by name. A hanging limb swings forward for a negative x."""

import math

from model import Model, add

LOOPS = {"stand", "ready", "move", "ridestand", "ridemove", "flystand", "flymove"}
SIDES = (("L", -1), ("R", 1))
CROWN = "crown"  # the point over the head of a person, and over a rider's head on a steed


def wave(t, phase=0.0):
    return math.sin(2 * math.pi * (t + phase))


def keyed(*keys):
    """A pose that eases through (time, pose) pairs."""

    def pose(t):
        (start, a), (end, b) = next(pair for pair in zip(keys, keys[1:]) if t <= pair[1][0])
        share = 0.5 - 0.5 * math.cos(math.pi * (t - start) / (end - start))
        blend = lambda name: tuple(x + (y - x) * share for x, y in zip(a.get(name, (0, 0, 0)), b.get(name, (0, 0, 0))))
        return {name: blend(name) for name in {*a, *b}}

    return pose


def both(joint, x, z=0):
    return {joint + side: (x, 0, z * sign) for side, sign in SIDES}


def person(coat, trim, hair):
    """Gives the model, its mesh and its head joint, for what is added on top."""
    skin, boots = "#f2c49b", "#5b3d2a"
    model = Model()
    body = model.mesh("Body")
    body.joint = model.joint("hips", None, (0, 0.8, 0))
    body.box(coat, (0, 0.78, 0), (0.52, 0.24, 0.36), taper=0.82)
    body.box(trim, (0, 0.92, 0), (0.46, 0.08, 0.32))
    body.joint = model.joint("chest", "hips", (0, 0.98, 0))
    body.box(coat, (0, 1.14, 0), (0.4, 0.38, 0.27), taper=1.18)
    body.lathe(trim, (0, 1.3, 0), ((0.23, 0), (0.17, 0.1)))
    body.box(trim, (0, 1.0, -0.23), (0.5, 0.66, 0.04), (10, 0, 0), taper=0.7)
    body.joint = head = model.joint("head", "chest", (0, 1.38, 0))
    body.ball(skin, (0, 1.6, 0), 0.24, sides=8, angles=(0, 22.5, 0))
    body.ball(hair, (0, 1.68, -0.05), 0.255, 0.85, sides=8, angles=(-25, 0, 0))
    for side, sign in SIDES:
        body.joint = head
        body.box("#2b2b38", (0.085 * sign, 1.59, 0.215), (0.045, 0.075, 0.03))
        body.joint = model.joint("arm" + side, "chest", (0.3 * sign, 1.28, 0))
        body.box(coat, (0.3 * sign, 1.16, 0), (0.13, 0.32, 0.14), taper=1.25)
        body.joint = model.joint("elbow" + side, "arm" + side, (0.3 * sign, 1.01, 0))
        body.box(boots, (0.3 * sign, 0.91, 0), (0.13, 0.22, 0.13))
        body.ball(skin, (0.3 * sign, 0.76, 0), 0.08, sides=5)
        model.joint("hand" + side, "elbow" + side, (0.3 * sign, 0.76, 0))
        body.joint = model.joint("leg" + side, "hips", (0.12 * sign, 0.72, 0))
        body.box("#3d4257", (0.12 * sign, 0.55, 0), (0.16, 0.36, 0.17))
        body.joint = model.joint("knee" + side, "leg" + side, (0.12 * sign, 0.38, 0))
        body.box(boots, (0.12 * sign, 0.21, 0), (0.16, 0.36, 0.17), taper=1.15)
        body.box(boots, (0.12 * sign, 0.05, 0.06), (0.17, 0.1, 0.29))
    # Just above the hair: where a name floats.
    model.joint(CROWN, "head", (0, 2.0, 0))
    add_person_clips(model)
    return model, body, head


def add_person_clips(model):
    rest = {**both("arm", 0, 8), **both("elbow", -14)}
    guard = {**both("arm", -20, 16), **both("elbow", -55), **both("leg", -16, 6), **both("knee", 28), "lift": (0, -0.03, 0)}
    seated = {**both("leg", -50, 34), **both("knee", 65), **both("arm", -35, 4), **both("elbow", -45), "lift": (0, -0.66, 0)}

    def breathing(pose, depth=2):
        return lambda t: {**pose, "chest": add(pose.get("chest", (0, 0, 0)), (depth * wave(t), 0, 0))}

    def run(t):
        pose = {"lift": (0, 0.05 * abs(wave(t)) - 0.03, 0), "chest": (10, 9 * wave(t), 0), **both("elbow", -70)}
        for side, sign in SIDES:
            pose["leg" + side] = (48 * sign * wave(t) - 10, 0, 0)
            pose["knee" + side] = (42 + 38 * sign * wave(t, -0.22), 0, 0)
            pose["arm" + side] = (-45 * sign * wave(t), 0, 8 * sign)
        return pose

    def gesture(start, *poses):
        steps = [((i + 1) / (len(poses) + 1), {**start, **pose}) for i, pose in enumerate(poses)]
        return keyed((0, start), *steps, (1, start))

    # The whirl's stance: arms out and forward, bent at the elbows round the spin, never the straight arms of a model
    # that has no pose.
    spread = {**guard, **both("arm", -40, 55), **both("elbow", -70), "chest": (12, 0, 0)}
    fallen = {"hips": (-88, 0, 0), "lift": (0, -0.6, -0.3), **both("arm", 0, 55)}
    model.clip("stand", 2.4, breathing(rest))
    model.clip("ready", 1.2, breathing(guard))
    model.clip("move", 0.62, run)
    model.clip("idle1", 2.5, gesture(rest, {"head": (0, 40, 0)}, {"head": (0, -40, 0)}))
    model.clip("talk", 1.6, gesture(rest, *[{"armR": (-30, 0, z), "elbowR": (-80, 0, 0), "head": (x, 0, 0)} for x, z in ((8, 30), (-4, 5), (8, 30))]))
    model.clip("pick", 0.8, gesture(rest, {"chest": (55, 0, 0), "armR": (-70, 0, 0), **both("leg", -50), **both("knee", 80), "lift": (0, -0.18, 0)}))
    model.clip("attack1", 0.6, gesture(guard, {"armR": (-150, 0, 25), "chest": (-8, 30, 0)}, {"armR": (-25, 0, -15), "elbowR": (0, 0, 0), "handR": (50, 0, 0), "chest": (20, -35, 0)}))
    model.clip("skill1", 0.8, gesture(guard, {"armL": (35, 0, -30), "chest": (0, -35, 0)}, {"armL": (-90, 0, 0), "elbowL": (0, 0, 0), "chest": (8, 35, 0)}))
    model.clip("skill2", 0.9, keyed((0, guard), (0.2, spread), (0.8, {**spread, "hips": (0, 720, 0)}), (1, {**guard, "hips": (0, 720, 0)})))
    model.clip("behit1", 0.4, gesture(guard, {"chest": (-22, 0, 0), "head": (-15, 0, 0)}))
    model.clip("behit2", 0.4, gesture(guard, {"chest": (-12, 25, 10), "head": (-10, 20, 0)}))
    model.clip("death", 0.9, keyed((0, guard), (1, fallen)))
    model.clip("getup", 0.8, keyed((0, fallen), (1, rest)))
    # The steed hides as its rider gets down, so the rider is quick about it.
    for way, down in (("ride", 0.25), ("fly", 0.6)):
        model.clip(way + "up", 0.6, keyed((0, rest), (1, seated)))
        model.clip(way + "down", down, keyed((0, seated), (1, rest)))
        model.clip(way + "stand", 2.4, breathing(seated))
        model.clip(way + "move", 0.55, breathing({**seated, "chest": (14, 0, 0)}, 5))


def hero():
    return person("#2f6fb5", "#d9483b", "#6b4226")[0]


def elder():
    model, body, head = person("#7a5aa6", "#e8c35a", "#e9e9ee")
    body.joint = head
    body.lathe("#e9e9ee", (0, 1.2, 0.2), ((0, 0), (0.13, 0.3)), 5)
    body.lathe("#5c4185", (0, 1.76, 0), ((0.42, 0), (0.24, 0.05)), 9)
    body.lathe("#5c4185", (0, 1.8, 0), ((0.24, 0), (0, 0.55)), 9, (-10, 0, 0))
    body.joint = 0
    body.lathe("#7a5aa6", (0, 0.12, 0), ((0.38, 0), (0.26, 0.7)), 8)
    return model


def warden():
    """A stone-grey giant of a guard, drawn at the size of a person: the kinds table scales it up."""
    model, body, head = person("#6d766b", "#a8916a", "#3f443d")
    body.joint = head
    body.lathe("#8d8f86", (0, 1.78, 0), ((0.29, 0), (0.27, 0.1), (0.12, 0.24)), 8)
    return model


def beast(fur, hooves, height, width, length):
    """A trunk on four legs, with a bare head joint at its front."""
    model = Model()
    body = model.mesh("Body")
    body.joint = model.joint("chest", None, (0, height, 0))
    profile = ((0.3, -0.55), (0.5, -0.35), (0.56, 0.25), (0.36, 0.55))
    body.lathe(fur, (0, height, 0), [(r * width, z * length) for r, z in profile], 8, (90, 0, 0))
    for end, z in (("front", 0.32 * length), ("back", -0.36 * length)):
        for side, sign in SIDES:
            x = 0.3 * width * sign
            body.joint = model.joint(end + side, "chest", (x, height * 0.85, z))
            body.box(fur, (x, height * 0.5, z), (0.13, height * 0.8, 0.14), taper=1.7)
            body.box(hooves, (x, 0.06, z), (0.15, 0.12, 0.17))
    body.joint = model.joint("head", "chest", (0, height + 0.1, 0.45 * length))

    def gallop(t):
        legs = {end + side: (38 * wave(t, phase + 0.06 * sign), 0, 0) for end, phase in (("front", 0), ("back", 0.45)) for side, sign in SIDES}
        return {**legs, "chest": (4 * wave(t, 0.2), 0, 0), "lift": (0, 0.05 * wave(t), 0)}

    model.clip("stand", 2.6, lambda t: {"head": (4 * wave(t), 5 * wave(t, 0.3), 0)})
    model.clip("move", 0.55, gallop)
    return model, body


def boar():
    model, body = beast("#7d5a49", "#33282a", 0.62, 0.82, 1.25)
    body.box("#6b4b3d", (0, 0.66, 0.82), (0.56, 0.5, 0.52), (98, 0, 0), taper=0.55)
    body.box("#d9958c", (0, 0.61, 1.09), (0.24, 0.2, 0.08))
    for _, sign in SIDES:
        body.lathe("#fff4dc", (0.17 * sign, 0.55, 0.98), ((0.045, 0), (0, 0.3)), 5, (25, 0, -25 * sign))
        body.lathe("#33282a", (0.22 * sign, 0.88, 0.66), ((0.09, 0), (0, 0.22)), 4, (0, 0, -25 * sign))
        body.box("#ffcf4d", (0.2 * sign, 0.77, 0.88), (0.06, 0.06, 0.07))
    body.joint = 0
    for i in range(5):
        body.lathe("#33282a", (0, 1.02 - 0.015 * i, 0.35 - 0.2 * i), ((0.11, 0), (0, 0.26 - 0.03 * i)), 4, (-25, 0, 0))
    model.clip("attack1", 0.6, keyed((0, {}), (0.3, {"lift": (0, 0, -0.2), "head": (25, 0, 0)}), (0.55, {"lift": (0, 0.1, 0.5), "head": (-35, 0, 0)}), (1, {})))
    model.clip("behit1", 0.35, keyed((0, {}), (0.3, {"lift": (0, 0.05, -0.2), "chest": (-10, 0, 8)}), (1, {})))
    model.clip("death", 0.7, keyed((0, {}), (0.4, {"lift": (0, 0.25, 0), "chest": (0, 0, 40)}), (1, {"lift": (0, -0.2, 0), "chest": (0, 0, 95)})))
    return model


def steed():
    """A winged horse: it gallops, and it flies."""
    coat, mane = "#f3ede2", "#e0a63c"
    model, body = beast(coat, "#57504b", 1.05, 0.62, 1.45)
    body.box(coat, (0, 1.45, 0.78), (0.3, 0.75, 0.4), (28, 0, 0), taper=0.7)
    body.box(coat, (0, 1.74, 1.1), (0.27, 0.55, 0.28), (115, 0, 0), taper=0.7)
    body.box(mane, (0, 1.58, 0.62), (0.09, 0.8, 0.2), (30, 0, 0))
    for _, sign in SIDES:
        body.lathe(coat, (0.09 * sign, 1.92, 0.92), ((0.05, 0), (0, 0.17)), 4)
        body.box("#2b2b38", (0.125 * sign, 1.83, 1.06), (0.03, 0.05, 0.05))
    body.joint = 0
    body.box("#b23a34", (0, 1.33, -0.02), (0.66, 0.2, 0.55), taper=0.7)
    body.lathe(mane, (0, 1.2, -0.76), ((0.05, 0), (0.14, 0.35), (0, 0.8)), 5, (-150, 0, 0))
    model.joint("seat", "chest", (0, 1.42, -0.02))
    # Over a rider's head: a seated rider is lifted onto the seat and sinks 0.66 into it.
    model.joint(CROWN, "chest", (0, 1.42 + 2.0 - 0.66, -0.02))
    for side, sign in SIDES:
        body.joint = model.joint("wing" + side, "chest", (0.28 * sign, 1.25, 0.38))
        for i, reach in enumerate((1.45, 1.2, 0.9)):
            body.box(mane if i == 0 else "#ffffff", ((0.28 + reach / 2) * sign, 1.25, 0.4 - 0.22 * i), (reach, 0.04, 0.26), (0, 9 * i * sign, 0))

    folded = {"wing" + side: (-55, 72 * sign, 12 * sign) for side, sign in SIDES}
    for name in ("stand", "move"):
        seconds, pose = model.clips[name]
        model.clip(name, seconds, lambda t, pose=pose: {**pose(t), **folded})
    soar = lambda t: {**both("wing", 0, 12 + 34 * wave(t)), **both("front", -35), **both("back", 40), "lift": (0, -0.06 * wave(t), 0)}
    for name, seconds in (("flystand", 1.1), ("flymove", 0.7), ("flyup", 0.6), ("flydown", 0.6)):
        model.clip(name, seconds, soar)
    return model


def controller(model, file):
    return {"states": [{"name": name, "clip": f"@{file}#{name}", "loop": name in LOOPS} for name in model.clips]}
