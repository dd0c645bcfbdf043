#!/usr/bin/python3
"""An SMTP server on loopback for the tests: each letter taken is written to a file of
its own in the folder given; with --refuse it refuses every recipient, as a server
does that will not take mail. Prints "PORT <n>" once it listens, and serves until its
standard input closes."""
import argparse
import email
import email.policy
import pathlib
import socket
import sys

from aiosmtpd.controller import Controller


class Sink:
    def __init__(self, folder, refuse):
        self.folder = pathlib.Path(folder)
        self.refuse = refuse
        self.count = 0

    async def handle_RCPT(self, server, session, envelope, address, rcpt_options):
        if self.refuse:
            return "550 5.7.1 Mail refused for the test"
        envelope.rcpt_tos.append(address)
        return "250 OK"

    async def handle_DATA(self, server, session, envelope):
        self.count += 1
        # The letter as a reader's mail program shows it, read by Python's own parser.
        letter = email.message_from_bytes(envelope.original_content, policy=email.policy.default)
        shown = (f"From: {letter['From']}\nTo: {letter['To']}\nSubject: {letter['Subject']}\n"
                 f"Envelope: {envelope.mail_from} -> {' '.join(envelope.rcpt_tos)}\n\n"
                 + letter.get_content().replace("\r\n", "\n"))
        (self.folder / f"{self.count:05d}.txt").write_text(shown, encoding="utf-8")
        return f"250 OK queued as {self.count}"


def free_port():
    with socket.socket() as probe:
        probe.bind(("127.0.0.1", 0))
        return probe.getsockname()[1]


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("folder")
    parser.add_argument("--refuse", action="store_true")
    arguments = parser.parse_args()
    port = free_port()
    controller = Controller(Sink(arguments.folder, arguments.refuse), hostname="127.0.0.1", port=port)
    controller.start()
    print(f"PORT {port}", flush=True)
    sys.stdin.read()
    controller.stop()


if __name__ == "__main__":
    main()
