#!/usr/bin/env python3
"""Copies a Standard MIDI File without its program changes (their time goes
to the next event), so that a render stays on the sound it starts with.

    midi-without-programs.py IN.mid OUT.mid
"""
import struct
import sys


def read_vlq(data, pos):
    value = 0
    while True:
        byte = data[pos]
        pos += 1
        value = (value << 7) | (byte & 0x7F)
        if byte < 0x80:
            return value, pos


def write_vlq(value):
    out = [value & 0x7F]
    value >>= 7
    while value:
        out.append(0x80 | (value & 0x7F))
        value >>= 7
    return bytes(reversed(out))


def strip_track(data):
    out, pos, status, carried = bytearray(), 0, None, 0
    while pos < len(data):
        delta, pos = read_vlq(data, pos)
        start = pos
        if data[pos] >= 0x80:
            status = data[pos]
            pos += 1
        kind = status & 0xF0 if status < 0xF0 else status
        if status == 0xFF:
            pos += 1
            length, pos = read_vlq(data, pos)
            pos += length
        elif status in (0xF0, 0xF7):
            length, pos = read_vlq(data, pos)
            pos += length
        else:
            pos += 1 if kind in (0xC0, 0xD0) else 2
        if kind == 0xC0:
            carried += delta
            continue
        event = data[start:pos]
        # A dropped event may have set the running status this one relies on.
        if event[0] < 0x80:
            event = bytes([status]) + event
        out += write_vlq(delta + carried) + event
        carried = 0
    return bytes(out)


def main():
    source, target = sys.argv[1], sys.argv[2]
    data = open(source, "rb").read()
    header_length = struct.unpack(">I", data[4:8])[0]
    out, pos = bytearray(data[:8 + header_length]), 8 + header_length
    while pos < len(data):
        tag, length = data[pos:pos + 4], struct.unpack(">I", data[pos + 4:pos + 8])[0]
        body = data[pos + 8:pos + 8 + length]
        if tag == b"MTrk":
            body = strip_track(body)
        out += tag + struct.pack(">I", len(body)) + body
        pos += 8 + length
    open(target, "wb").write(bytes(out))


if __name__ == "__main__":
    main()
