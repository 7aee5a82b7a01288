#!/usr/bin/python3
"""Drives the running Veltrane program through AT-SPI, as a screen reader does.

It finds the program on the accessibility bus (DBUS_SESSION_BUS_ADDRESS, as
with_atspi_bus.sh sets it), so it works the same on X11 and on Wayland.

  atspi_client.py compute --amount A --rate R --years Y [--expect-error]
                          [--expect-spoken TEXT] [--show-events]
      Types the three entries through EditableText, moves the focus to
      "Compute Monthly Payment" as a keyboard user does, presses it through
      its Action, and waits for the payment. Prints the result label's text as
      the last line.
      --expect-error: the press must bring up an alert instead; prints
        "alert: TEXT", closes it with its OK button, then prints the state as
        `state` does.
      --expect-spoken TEXT: an event must make a screen reader speak TEXT
        wherever its focus is: a notification shown with TEXT as its name, or
        TEXT sent as the new name or description of the focused object.
      --show-events: prints each event seen after the press, one a line.
  atspi_client.py alert
      Waits for an alert the program brings up of itself (after a shortcut
      typed with xdotool, say), prints "alert: TEXT", closes it with its OK
      button, then prints the state as `state` does.
  atspi_client.py state
      Prints "NAME: TEXT" for each entry, "entry-description: NAME: TEXT" for
      an entry with a description, "focus: NAME", "selected: NAME: TEXT"
      for an entry with a selection, "result-description: TEXT",
      "button-description: TEXT" (the Compute button's), and the result
      label's text as the last line.
  atspi_client.py schedule
      Finds the payment schedule's window and prints "role: ROLE" and
      "name: NAME" of it, "description: TEXT", "heading: TEXT" for the label
      that takes the focus, and "summary: CAPTION = VALUE" for each label
      another labels (its labelled-by relation), as a screen reader reads it.
  atspi_client.py edit --entry NAME --text TEXT [--expect-spoken TEXT]
                       [--show-events]
      Sets one entry's text and prints the state as `state` does.
  atspi_client.py keys --window NAME [--wait S] KEY...
      Presses each KEY with xdotool (on $DISPLAY) in the window named NAME,
      prints each event seen meanwhile and S seconds after ("event: ..."),
      then "focus: ROLE: NAME" of the object focused, "checked: yes|no",
      "focus-label: NAME" of its labelled-by relation, "focus-description:
      TEXT" and "focus-group: ROLE: NAME" of its parent.
  atspi_client.py fields --window NAME
      Prints "field: NAME | label: LABEL" for each entry of the window, LABEL
      the name of what labels it (its labelled-by relation).
  atspi_client.py type --window NAME --field NAME [--wait S] TEXT...
      Sets the entry's text to each TEXT in turn, 0.1 s apart, as typing
      does; then waits S seconds and prints "spoken: MS: TEXT" for each thing
      a screen reader would speak, MS after the last TEXT was set.
  atspi_client.py offers
      Finds the comparison of offers and prints "figure: CAPTION | DESCRIPTION
      | NAME" for each label that takes the focus and another labels, as a
      screen reader reads a figure: by its caption, its offer and its value;
      then "caption: NAME | DESCRIPTION, ..." for each label of more than one.
  atspi_client.py offers-add
      Presses Add Offer through its Action and prints "focus: NAME" for the
      entry that then has the focus and "spoken: TEXT" for each text a screen
      reader would speak within 2 s.
  atspi_client.py offers-edit --entry NAME --text TEXT [--text TEXT]...
      Sets an offer's entry to each text in turn at once, as typing does, and
      prints "spoken: TEXT" for each text a screen reader would speak within
      2.5 s, then "verdict: TEXT", the verdict's sentence as it then reads.

Exits 0 on success; on any failure prints one line to stderr and exits 1.
"""

import argparse
import subprocess
import sys
import time

import pyatspi
from gi.repository import GLib

APPLICATION_NAME = "Veltrane"
SCHEDULE_NAME = "Payment Schedule – Veltrane"
OFFERS_NAME = "Compare Offers \u2013 Veltrane"
ENTRY_NAMES = ("Loan Amount", "Annual Rate", "Number of Years")
BUTTON_NAME = "Compute Monthly Payment"
RESULT_CAPTION = "Monthly Payment"
FIND_TIMEOUT_S = 20.0
RESULT_TIMEOUT_S = 10.0


class ClientError(Exception):
    pass


def role(obj):
    return obj.getRole()


def states(obj):
    return obj.getState()


def is_focused(obj):
    try:
        return states(obj).contains(pyatspi.STATE_FOCUSED)
    except Exception:  # the object is gone
        return False


def descendants(obj):
    found = []
    for child in obj:
        if child is None:
            continue
        found.append(child)
        found.extend(descendants(child))
    return found


def find_application():
    deadline = time.monotonic() + FIND_TIMEOUT_S
    while True:
        desktop = pyatspi.Registry.getDesktop(0)
        for app in desktop:
            try:
                if app is not None and app.name == APPLICATION_NAME and app.childCount > 0:
                    return app
            except Exception:  # an application that went away while we looked
                pass
        if time.monotonic() > deadline:
            raise ClientError(f"no application named {APPLICATION_NAME} on the accessibility bus")
        time.sleep(0.2)


class Window:
    """The program's main window and the controls the client uses."""

    def __init__(self, app):
        self.app = app
        frames = [child for child in app if child is not None]
        deadline = time.monotonic() + FIND_TIMEOUT_S
        while True:
            # The alerts are titled with the program's name too.
            self.frame = next((f for f in frames if f.name == APPLICATION_NAME
                               and role(f) not in (pyatspi.ROLE_ALERT, pyatspi.ROLE_DIALOG)), None)
            if self.frame is not None:
                controls = descendants(self.frame)
                self.entries = {o.name: o for o in controls
                                if o.name in ENTRY_NAMES and "EditableText" in pyatspi.listInterfaces(o)}
                self.button = next((o for o in controls
                                    if role(o) == pyatspi.ROLE_PUSH_BUTTON and o.name == BUTTON_NAME), None)
                self.result = find_result(controls)
                if len(self.entries) == len(ENTRY_NAMES) and self.button is not None and self.result is not None:
                    return
            if time.monotonic() > deadline:
                raise ClientError("the window's entries, button or result label were not found")
            time.sleep(0.2)
            frames = [child for child in app if child is not None]

    def entry(self, name):
        if name not in self.entries:
            raise ClientError(f"no entry named {name!r}")
        return self.entries[name]


def find_result(controls):
    """The result label: the one "Monthly Payment" labels."""
    labels = [o for o in controls if role(o) == pyatspi.ROLE_LABEL]
    for label in labels:
        if label.name != RESULT_CAPTION:
            continue
        for relation in label.getRelationSet():
            if relation.getRelationType() == pyatspi.RELATION_LABEL_FOR and relation.getNTargets() > 0:
                return relation.getTarget(0)
    # A window whose caption is not tied to the result: the label described by it.
    return next((o for o in labels if o.description == RESULT_CAPTION), None)


def alerts(app):
    return [child for child in app
            if child is not None and role(child) in (pyatspi.ROLE_ALERT, pyatspi.ROLE_DIALOG)]


def alert_text(alert):
    texts = [o.name for o in descendants(alert)
             if role(o) == pyatspi.ROLE_LABEL and o.name]
    return " ".join(texts) if texts else alert.description or alert.name


def result_description(window):
    """The result label's description where it says more than the caption."""
    description = window.result.description
    return "" if description == RESULT_CAPTION else description


def set_text(entry, text):
    editable = entry.queryEditableText()
    if not editable.setTextContents(text):
        raise ClientError(f"the entry {entry.name!r} refused its text")
    current = entry.queryText().getText(0, -1)
    if current != text:
        raise ClientError(f"the entry {entry.name!r} holds {current!r}, not {text!r}")


def press(button):
    action = button.queryAction()
    names = [action.getName(i).lower() for i in range(action.nActions)]
    index = names.index("press") if "press" in names else 0
    if not action.doAction(index):
        raise ClientError(f"the button {button.name!r} refused to be pressed")


def focus(obj):
    """Gives obj the focus where its window is active; a window that is not
    (no window manager, say) keeps its focus where it was."""
    obj.queryComponent().grabFocus()
    deadline = time.monotonic() + 1
    while not is_focused(obj) and time.monotonic() < deadline:
        time.sleep(0.05)


class EventLog:
    """The events the program sends while the client waits."""

    TYPES = ("object:property-change:accessible-name",
             "object:property-change:accessible-description",
             "object:text-changed",
             "object:state-changed:focused",
             "object:state-changed:showing",
             "object:state-changed:checked",
             "object:text-caret-moved",
             "object:text-selection-changed",
             "window:create")

    def __init__(self):
        self.events = []  # dicts: type, role, name, focused, detail1, data, spoken
        pyatspi.Registry.registerEventListener(self._record, *self.TYPES)

    def _record(self, event):
        source = event.source
        try:
            data = event.any_data if isinstance(event.any_data, str) else ""
            self.events.append({"at": time.monotonic(), "source": source,
                                "type": event.type, "role": source.getRoleName(),
                                "name": source.name, "focused": is_focused(source),
                                "detail1": event.detail1, "data": data,
                                "spoken": self._spoken(event, source, data)})
        except Exception:  # the source went away
            pass

    @staticmethod
    def _spoken(event, source, data):
        """What a screen reader (Orca) speaks of this event wherever its focus
        is: a notification as it is shown, or the new name or description of
        the focused object, which it takes from the event itself."""
        if event.type.startswith("object:state-changed:showing"):
            if event.detail1 and role(source) == pyatspi.ROLE_NOTIFICATION:
                return source.name
            return ""
        if event.type.startswith("object:property-change:accessible-"):
            return data if is_focused(source) else ""
        return ""

    def spoken(self):
        return [event["spoken"] for event in self.events if event["spoken"]]

    def check_spoken(self, expected):
        if expected is not None and expected not in self.spoken():
            raise ClientError(f"no event had a screen reader speak {expected!r}; "
                              f"it would speak {self.spoken()!r}")

    def print(self):
        for event in self.events:
            print("event: " + " | ".join(f"{key}={value}" for key, value in event.items()
                                         if key not in ("at", "source")))

    def close(self):
        pyatspi.Registry.deregisterEventListener(self._record, *self.TYPES)


def run_until(condition, timeout_s):
    """Runs the event loop until condition() is true; returns its last value."""
    deadline = time.monotonic() + timeout_s
    outcome = [None]

    def check():
        outcome[0] = condition()
        if outcome[0] or time.monotonic() > deadline:
            pyatspi.Registry.stop()
            return False
        return True

    GLib.timeout_add(50, check)
    pyatspi.Registry.start()
    return outcome[0]


def print_state(window):
    for name in ENTRY_NAMES:
        entry = window.entry(name)
        text = entry.queryText()
        print(f"{name}: {text.getText(0, -1)}")
        if entry.description:
            print(f"entry-description: {name}: {entry.description}")
        if text.getNSelections() > 0:
            start, end = text.getSelection(0)
            if end > start:
                print(f"selected: {name}: {text.getText(start, end)}")
    focused = [o for o in descendants(window.frame) if is_focused(o)]
    print(f"focus: {focused[0].name if focused else ''}")
    print(f"result-description: {result_description(window)}")
    print(f"button-description: {window.button.description}")
    print(window.result.name)


def compute(args):
    window = Window(find_application())
    for name, text in zip(ENTRY_NAMES, (args.amount, args.rate, args.years)):
        set_text(window.entry(name), text)
    focus(window.button)
    before = (window.result.name, window.result.description)
    log = EventLog()
    press(window.button)

    def payment_or_alert():
        if alerts(window.app):
            return "alert"
        after = (window.result.name, window.result.description)
        if after != before or any(event["name"] == window.result.name
                                  and event["type"].endswith("accessible-name")
                                  for event in log.events):
            if window.result.name and not result_description(window):
                return "payment"
        return None

    outcome = run_until(payment_or_alert, RESULT_TIMEOUT_S)
    # Let the events of the same change arrive.
    run_until(lambda: False, 0.3)
    log.close()
    if args.show_events:
        log.print()
    log.check_spoken(args.expect_spoken)
    if args.expect_error:
        if outcome != "alert":
            raise ClientError(f"no alert came; the result reads {window.result.name!r}")
        close_alert(window)
        return
    if outcome == "alert":
        raise ClientError(f"the program reported: {alert_text(alerts(window.app)[0])}")
    if outcome != "payment":
        raise ClientError(f"no payment came within {RESULT_TIMEOUT_S:g} s; "
                          f"the result reads {window.result.name!r}")
    print(window.result.name)


def close_alert(window):
    """Prints the alert's text, closes it with its button, and prints the
    state as `state` does."""
    alert = alerts(window.app)[0]
    print(f"alert: {alert_text(alert)}")
    ok = next((o for o in descendants(alert) if role(o) == pyatspi.ROLE_PUSH_BUTTON), None)
    if ok is None:
        raise ClientError("the alert has no button")
    press(ok)
    if run_until(lambda: not alerts(window.app), RESULT_TIMEOUT_S) is not True:
        raise ClientError("the alert did not close")
    run_until(lambda: False, 0.3)
    print_state(window)


def alert(_args):
    window = Window(find_application())
    if run_until(lambda: bool(alerts(window.app)), RESULT_TIMEOUT_S) is not True:
        raise ClientError(f"no alert came within {RESULT_TIMEOUT_S:g} s")
    close_alert(window)


def state(_args):
    print_state(Window(find_application()))


def edit(args):
    window = Window(find_application())
    log = EventLog()
    set_text(window.entry(args.entry), args.text)
    run_until(lambda: args.expect_spoken is not None and args.expect_spoken in log.spoken(), 2.0)
    log.close()
    if args.show_events:
        log.print()
    log.check_spoken(args.expect_spoken)
    print_state(window)


def schedule(_args):
    app = find_application()
    deadline = time.monotonic() + FIND_TIMEOUT_S
    frame = None
    while frame is None:
        frame = next((f for f in app if f is not None and f.name == SCHEDULE_NAME), None)
        if frame is None:
            if time.monotonic() > deadline:
                raise ClientError(f"no window named {SCHEDULE_NAME!r}")
            time.sleep(0.2)
    print(f"role: {frame.getRoleName()}")
    print(f"name: {frame.name}")
    print(f"description: {frame.description}")
    labels = [o for o in descendants(frame) if role(o) == pyatspi.ROLE_LABEL]
    for label in labels:
        if states(label).contains(pyatspi.STATE_FOCUSABLE):
            print(f"heading: {label.name}")
    for label in labels:
        for relation in label.getRelationSet():
            if relation.getRelationType() == pyatspi.RELATION_LABELLED_BY and relation.getNTargets() > 0:
                print(f"summary: {relation.getTarget(0).name} = {label.name}")


def find_frame(app, name):
    deadline = time.monotonic() + FIND_TIMEOUT_S
    while True:
        frame = next((f for f in app if f is not None and f.name == name), None)
        if frame is not None:
            return frame
        if time.monotonic() > deadline:
            raise ClientError(f"no window named {name!r}")
        time.sleep(0.2)


def offers_frame():
    app = find_application()
    deadline = time.monotonic() + FIND_TIMEOUT_S
    while True:
        frame = next((f for f in app if f is not None and f.name == OFFERS_NAME), None)
        if frame is not None:
            return frame
        if time.monotonic() > deadline:
            raise ClientError(f"no window named {OFFERS_NAME!r}")
        time.sleep(0.2)


def labelled_by(obj):
    for relation in obj.getRelationSet():
        if relation.getRelationType() == pyatspi.RELATION_LABELLED_BY and relation.getNTargets() > 0:
            return relation.getTarget(0).name
    return None


def keys(args):
    frame = find_frame(find_application(), args.window)
    log = EventLog()
    for key in args.key:
        subprocess.run(["xdotool", "key", "--clearmodifiers", key], check=True)
        run_until(lambda: False, 0.15)
    run_until(lambda: False, args.wait)
    log.close()
    log.print()
    # The object last focused by the keys, as a screen reader follows it;
    # else the one that says it has the focus.
    focused = [event["source"] for event in log.events
               if event["type"] == "object:state-changed:focused" and event["detail1"] == 1]
    focused = [o for o in focused[-1:] if is_focused(o)] or [o for o in descendants(frame) if is_focused(o)]
    if not focused:
        raise ClientError(f"nothing in {args.window!r} has the focus")
    obj = focused[-1]
    print(f"focus: {obj.getRoleName()}: {obj.name}")
    print(f"checked: {'yes' if states(obj).contains(pyatspi.STATE_CHECKED) else 'no'}")
    print(f"focus-label: {labelled_by(obj) or ''}")
    print(f"focus-description: {obj.description}")
    parent = obj.parent
    print(f"focus-group: {parent.getRoleName() if parent else ''}: {parent.name if parent else ''}")


def fields(args):
    frame = find_frame(find_application(), args.window)
    for obj in descendants(frame):
        if role(obj) == pyatspi.ROLE_TEXT and "EditableText" in pyatspi.listInterfaces(obj):
            print(f"field: {obj.name} | label: {labelled_by(obj) or ''}")


def type_text(args):
    frame = find_frame(find_application(), args.window)
    field = next((o for o in descendants(frame) if o.name == args.field
                  and "EditableText" in pyatspi.listInterfaces(o)), None)
    if field is None:
        raise ClientError(f"no entry named {args.field!r} in {args.window!r}")
    log = EventLog()
    for text in args.text:
        set_text(field, text)
        run_until(lambda: False, 0.1)
    typed = time.monotonic()
    run_until(lambda: False, args.wait)
    log.close()
    for event in log.events:
        if event["spoken"]:
            print(f"spoken: {round((event['at'] - typed) * 1000)}: {event['spoken']}")


def offers(_args):
    for obj in descendants(offers_frame()):
        if role(obj) != pyatspi.ROLE_LABEL or not states(obj).contains(pyatspi.STATE_FOCUSABLE):
            continue
        caption = labelled_by(obj)
        if caption is not None and states(obj).contains(pyatspi.STATE_SHOWING):
            print(f"figure: {caption} | {obj.description} | {obj.name}")
    for obj in descendants(offers_frame()):
        if role(obj) != pyatspi.ROLE_LABEL:
            continue
        # The bridge gives a relation of each target.
        labelled = [relation.getTarget(k).description for relation in obj.getRelationSet()
                    if relation.getRelationType() == pyatspi.RELATION_LABEL_FOR
                    for k in range(relation.getNTargets())]
        if len(labelled) > 1:
            print(f"caption: {obj.name} | {', '.join(labelled)}")


def verdict_of(frame):
    # The sentence, not the Cheapest mark ("Offer A costs the least") nor the announcer's notice.
    sentences = [o.name for o in descendants(frame) if role(o) == pyatspi.ROLE_LABEL
                 and any(said + ":" in o.name for said in (" costs the least", " cost the least", " cost the same"))]
    return sentences[0] if sentences else ""


def offers_add(_args):
    frame = offers_frame()
    button = next((o for o in descendants(frame)
                   if role(o) == pyatspi.ROLE_PUSH_BUTTON and o.name.replace("&", "") == "Add Offer"), None)
    if button is None:
        raise ClientError("no Add Offer button")
    log = EventLog()
    press(button)
    # Until the new column's entry has the focus (slow under the sanitizers),
    # then long enough for what is announced after it.
    run_until(lambda: any(is_focused(o) and o.name.endswith("loan amount") for o in descendants(frame)), 15.0)
    run_until(lambda: False, 2.0)
    log.close()
    focused = [o for o in descendants(frame) if is_focused(o)]
    print(f"focus: {focused[0].name if focused else ''}")
    for text in log.spoken():
        print(f"spoken: {text}")


def offers_edit(args):
    frame = offers_frame()
    entry = next((o for o in descendants(frame)
                  if o.name == args.entry and "EditableText" in pyatspi.listInterfaces(o)), None)
    if entry is None:
        raise ClientError(f"no entry named {args.entry!r}")
    log = EventLog()
    for text in args.text:
        set_text(entry, text)
    run_until(lambda: False, 2.5)
    log.close()
    for text in log.spoken():
        print(f"spoken: {text}")
    print(f"verdict: {verdict_of(frame)}")


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    commands = parser.add_subparsers(dest="command", required=True)
    compute_parser = commands.add_parser("compute")
    compute_parser.add_argument("--amount", required=True)
    compute_parser.add_argument("--rate", required=True)
    compute_parser.add_argument("--years", required=True)
    compute_parser.add_argument("--expect-error", action="store_true")
    compute_parser.add_argument("--expect-spoken")
    compute_parser.add_argument("--show-events", action="store_true")
    compute_parser.set_defaults(run=compute)
    commands.add_parser("state").set_defaults(run=state)
    commands.add_parser("schedule").set_defaults(run=schedule)
    commands.add_parser("alert").set_defaults(run=alert)
    edit_parser = commands.add_parser("edit")
    edit_parser.add_argument("--entry", required=True, choices=ENTRY_NAMES)
    edit_parser.add_argument("--text", required=True)
    edit_parser.add_argument("--expect-spoken")
    edit_parser.add_argument("--show-events", action="store_true")
    edit_parser.set_defaults(run=edit)
    keys_parser = commands.add_parser("keys")
    keys_parser.add_argument("--window", required=True)
    keys_parser.add_argument("--wait", type=float, default=0.5)
    keys_parser.add_argument("key", nargs="+")
    keys_parser.set_defaults(run=keys)
    fields_parser = commands.add_parser("fields")
    fields_parser.add_argument("--window", required=True)
    fields_parser.set_defaults(run=fields)
    type_parser = commands.add_parser("type")
    type_parser.add_argument("--window", required=True)
    type_parser.add_argument("--field", required=True)
    type_parser.add_argument("--wait", type=float, default=2.0)
    type_parser.add_argument("text", nargs="+")
    type_parser.set_defaults(run=type_text)
    commands.add_parser("offers").set_defaults(run=offers)
    commands.add_parser("offers-add").set_defaults(run=offers_add)
    offers_edit_parser = commands.add_parser("offers-edit")
    offers_edit_parser.add_argument("--entry", required=True)
    offers_edit_parser.add_argument("--text", required=True, action="append")
    offers_edit_parser.set_defaults(run=offers_edit)
    args = parser.parse_args()
    try:
        args.run(args)
    except ClientError as error:
        print(f"atspi_client: {error}", file=sys.stderr)
        return 1
    except Exception as error:  # a D-Bus failure, the program gone, ...
        print(f"atspi_client: {type(error).__name__}: {error}".replace("\n", " "), file=sys.stderr)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
