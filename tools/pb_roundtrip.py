#!/usr/bin/python3
"""Second implementation for the protocol round-trip tests.

Runs with PYTHONPATH=<build>/python (the generated pb/*_pb2.py modules) and,
for an implementation independent of the C++ library, with
PROTOCOL_BUFFERS_PYTHON_IMPLEMENTATION=python.

  pb_roundtrip.py reserialize IN OUT pb/a.proto ...
      IN holds lines "<message full name> <tag> <hex bytes>"; each body is
      parsed as that message and written back. OUT gets one line per input,
      "<name> <tag> ok <hex bytes>" or "<name> <tag> fail <reason>".
  pb_roundtrip.py fill OUT pb/a.proto ...
      Fills every message type of the files by reflection (variants full0,
      full1, full2 with repeated fields of 0, 1 and 3 items in turn, and
      sparse with required fields only) and writes "<name> <tag> <hex bytes>".

Hex bytes are space separated; an empty body is an empty hex part.
"""

import importlib
import sys

from google.protobuf import descriptor_pool
from google.protobuf.descriptor import FieldDescriptor

try:
    from google.protobuf.message_factory import GetMessageClass
except ImportError:  # protobuf before 4.22
    from google.protobuf import symbol_database

    def GetMessageClass(descriptor):
        return symbol_database.Default().GetPrototype(descriptor)


REPEAT_COUNTS = (0, 1, 3)
MAX_OPTIONAL_DEPTH = 4   # deeper, only required sub-messages are filled
MAX_DEPTH = 32           # a chain of required sub-messages this long is a loop

VALUES = {
    FieldDescriptor.CPPTYPE_INT32: (1, -1, 300, 2**31 - 1, -2**31, 0, 127, 128),
    FieldDescriptor.CPPTYPE_INT64: (5, -5, 2**40, 2**63 - 1, -2**63, 0),
    FieldDescriptor.CPPTYPE_UINT32: (7, 0, 2**32 - 1, 16384),
    FieldDescriptor.CPPTYPE_UINT64: (9, 0, 2**64 - 1),
    FieldDescriptor.CPPTYPE_FLOAT: (0.5, -1.5, 3.25, 1048576.0, 0.0),
    FieldDescriptor.CPPTYPE_DOUBLE: (0.25, -2.5, 1e100, 0.0),
    FieldDescriptor.CPPTYPE_BOOL: (True, False),
}
STRINGS = ("a", "", "\u540d\u5b57\u00e9", "x" * 200)
BYTES = (b"\x00\xff", b"", b"b" * 130)


def import_schema_modules(file_names):
    """Imports pb/<name>_pb2 for each "pb/<name>.proto"; returns their file descriptors."""
    files = []
    for name in file_names:
        module = importlib.import_module(name[:-len(".proto")].replace("/", ".") + "_pb2")
        files.append(module.DESCRIPTOR)
    return files


def message_types(file_descriptor):
    """Every message type of a file, nested ones included, in declaration order."""
    pending = list(file_descriptor.message_types_by_name.values())
    result = []
    while pending:
        descriptor = pending.pop(0)
        if descriptor.GetOptions().map_entry:
            continue
        result.append(descriptor)
        pending[0:0] = descriptor.nested_types
    return result


class Filler:
    def __init__(self, variant, required_only):
        self.variant = variant
        self.required_only = required_only
        self.counter = variant  # so that the variants differ in values too

    def pick(self, table):
        value = table[self.counter % len(table)]
        self.counter += 1
        return value

    def scalar(self, field):
        if field.cpp_type == FieldDescriptor.CPPTYPE_ENUM:
            return self.pick(field.enum_type.values).number
        if field.cpp_type == FieldDescriptor.CPPTYPE_STRING:
            return self.pick(BYTES if field.type == FieldDescriptor.TYPE_BYTES else STRINGS)
        return self.pick(VALUES[field.cpp_type])

    def fill(self, message, depth=0):
        if depth > MAX_DEPTH:
            raise RuntimeError("required sub-messages nest without end")
        for field in message.DESCRIPTOR.fields:
            required = field.label == FieldDescriptor.LABEL_REQUIRED
            if self.required_only and not required:
                continue
            is_message = field.cpp_type == FieldDescriptor.CPPTYPE_MESSAGE
            if is_message and depth >= MAX_OPTIONAL_DEPTH and not required:
                continue
            if field.label == FieldDescriptor.LABEL_REPEATED:
                count = REPEAT_COUNTS[(self.variant + field.index) % len(REPEAT_COUNTS)]
                items = getattr(message, field.name)
                for _ in range(count):
                    if is_message:
                        self.fill(items.add(), depth + 1)
                    else:
                        items.append(self.scalar(field))
            elif is_message:
                child = getattr(message, field.name)
                child.SetInParent()
                self.fill(child, depth + 1)
            else:
                setattr(message, field.name, self.scalar(field))


def fill_all(out_path, file_names):
    variants = [("full%d" % v, v, False) for v in range(len(REPEAT_COUNTS))] + [("sparse", 0, True)]
    with open(out_path, "w") as out:
        for file_descriptor in import_schema_modules(file_names):
            for descriptor in message_types(file_descriptor):
                for tag, variant, required_only in variants:
                    message = GetMessageClass(descriptor)()
                    Filler(variant, required_only).fill(message)
                    out.write("%s %s %s\n" % (descriptor.full_name, tag,
                                              message.SerializeToString().hex(" ")))


def reserialize_one(name, body):
    descriptor = descriptor_pool.Default().FindMessageTypeByName(name)
    message = GetMessageClass(descriptor)()
    message.ParseFromString(body)
    if not message.IsInitialized():
        return "fail missing " + ",".join(message.FindInitializationErrors())
    return "ok " + message.SerializeToString().hex(" ")


def reserialize_all(in_path, out_path, file_names):
    import_schema_modules(file_names)
    with open(in_path) as source, open(out_path, "w") as out:
        for line in source:
            name, tag, hex_bytes = (line.rstrip("\n").split(" ", 2) + [""])[:3]
            try:
                result = reserialize_one(name, bytes.fromhex(hex_bytes))
            except Exception as error:  # a bad body is a result to report, not a crash
                result = "fail %s: %s" % (type(error).__name__, error)
            out.write("%s %s %s\n" % (name, tag, result))


def main(argv):
    if len(argv) >= 4 and argv[1] == "reserialize":
        reserialize_all(argv[2], argv[3], argv[4:])
    elif len(argv) >= 3 and argv[1] == "fill":
        fill_all(argv[2], argv[3:])
    else:
        sys.stderr.write(__doc__)
        return 2
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
