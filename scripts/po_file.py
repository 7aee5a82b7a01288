"""Reading and writing gettext's message catalogues (.po, .pot), for the
pseudo-languages' catalogues and the catalogues' check."""

import re


class Message:
    def __init__(self):
        self.context = None
        self.id = None
        self.plural = None
        self.strings = {}  # form -> text; form 0 for a message without plural
        self.flags = set()
        self.comments = []  # lines as written, "#." "#:" "#" comments
        self.obsolete = False
        self.line = 0

    @property
    def key(self):
        return (self.context, self.id)


def _unquote(text):
    text = text.strip()
    if not (text.startswith('"') and text.endswith('"')):
        raise ValueError("not a quoted string: " + text)
    body = text[1:-1]
    escapes = {"n": "\n", "t": "\t", '"': '"', "\\": "\\", "r": "\r"}
    return re.sub(r'\\(.)', lambda m: escapes.get(m.group(1), "\\" + m.group(1)), body)


def quote(text):
    escaped = text.replace("\\", "\\\\").replace('"', '\\"').replace("\n", "\\n").replace("\t", "\\t")
    return '"' + escaped + '"'


def read(path):
    """The messages of the catalogue at `path`, the header (id "") first."""
    messages = []
    current = Message()
    field = None
    started = False

    def finish():
        nonlocal current, started
        if current.id is not None:
            messages.append(current)
        current = Message()
        started = False

    with open(path, encoding="utf-8") as file:
        for number, raw in enumerate(file, 1):
            line = raw.rstrip("\n")
            obsolete = line.startswith("#~")
            if obsolete:
                line = line[2:].lstrip()
            if not line.strip():
                finish()
                continue
            if line.startswith("#") and not obsolete:
                if started and current.id is not None:
                    finish()
                if line.startswith("#,"):
                    current.flags.update(flag.strip() for flag in line[2:].split(","))
                current.comments.append(line)
                continue
            if obsolete:
                current.obsolete = True
            keyword, _, rest = line.partition(" ")
            if line.startswith('"'):
                value = _unquote(line)
                if field == "msgctxt":
                    current.context += value
                elif field == "msgid":
                    current.id += value
                elif field == "msgid_plural":
                    current.plural += value
                else:
                    current.strings[field] += value
                continue
            if keyword == "msgctxt" or (keyword == "msgid" and current.id is not None and started and
                                        current.strings):
                finish()
            started = True
            current.line = current.line or number
            if keyword == "msgctxt":
                field, current.context = "msgctxt", _unquote(rest)
            elif keyword == "msgid":
                field, current.id = "msgid", _unquote(rest)
            elif keyword == "msgid_plural":
                field, current.plural = "msgid_plural", _unquote(rest)
            elif keyword == "msgstr":
                field = 0
                current.strings[0] = _unquote(rest)
            elif keyword.startswith("msgstr["):
                field = int(keyword[7:-1])
                current.strings[field] = _unquote(rest)
            else:
                raise ValueError(f"{path}:{number}: cannot read {line!r}")
    finish()
    return messages


def write(path, messages):
    with open(path, "w", encoding="utf-8") as file:
        for message in messages:
            for comment in message.comments:
                file.write(comment + "\n")
            if message.context is not None:
                file.write("msgctxt " + quote(message.context) + "\n")
            file.write("msgid " + quote(message.id) + "\n")
            if message.plural is not None:
                file.write("msgid_plural " + quote(message.plural) + "\n")
                for form in sorted(message.strings):
                    file.write(f"msgstr[{form}] " + quote(message.strings[form]) + "\n")
            else:
                file.write("msgstr " + quote(message.strings.get(0, "")) + "\n")
            file.write("\n")


# The placeholders a translation must keep: {0}, Qt's %1 and %n.
PLACEHOLDER = re.compile(r"\{\d+\}|%\d+|%n")


def placeholders(text):
    return sorted(set(PLACEHOLDER.findall(text)))
