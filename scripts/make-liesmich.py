#!/usr/bin/env python3
"""Generates Liesmich.doc, the German read-me that the launcher's menu
"Liesmich..." opens with the system's word processor.

The file is RTF (which every word processor opens under the .doc name) in
the Windows-1252 code page: umlauts and ß are written as \\'xx escapes,
anything outside the code page as \\uN? so that the file itself is plain
7-bit ASCII.

Usage: make-liesmich.py [OUTPUT_FILE]   (default: data/Liesmich.doc)
"""

import os
import re
import sys

# The text, one paragraph per entry: (style, text). Styles: "title",
# "subtitle", "h1", "h2", "body", "item", "note", "closing". **...** marks bold,
# //...// italic.
CONTENT = [
    ("title", "Werkbank"),
    ("subtitle", "Liesmich \u2013 Programm: Werkbanker, Version 1.0"),

    ("h1", "Was ist die Werkbank?"),
    ("body", "Die Werkbank ist eine Sammlung kleiner Helfer f\u00fcr den Schreibtisch: ein Adressbuch "
             "als Karteikasten, ein Geburtstags- und Terminkalender mit Erinnerung, ein Programm f\u00fcr "
             "Etiketten und Visitenkarten, eine Textverarbeitung f\u00fcr Briefe mit Briefkopf, Abspieler "
             "f\u00fcr Audio-CDs, Wave-Dateien und Videos sowie Betrachter f\u00fcr Bilder und Icons. "
             "Alles erreichen Sie aus einem kleinen Startfenster, dem **Werkbanker**."),
    ("body", "Zur Werkbank geh\u00f6ren zwei Programme, die im selben Programmordner liegen und dieselben "
             "Dateien benutzen: **werkbank**, das Hauptprogramm mit dem Startfenster, und **termin**, "
             "das Erinnerungsprogramm f\u00fcr Ihre Termine (siehe unten)."),

    ("h1", "Das Startfenster"),
    ("body", "Das Startfenster zeigt zehn Kacheln. Ein Doppelklick auf eine Kachel oder ihre "
             "Beschriftung \u00f6ffnet das zugeh\u00f6rige Programm. Mit der Tastatur w\u00e4hlen Sie eine "
             "Kachel mit der Tabulatortaste oder den Pfeiltasten und \u00f6ffnen sie mit der Eingabe- "
             "oder Leertaste. Mit gedr\u00fcckter Maustaste "
             "ziehen Sie eine Kachel an einen anderen Platz; die Anordnung der Kacheln sowie Gr\u00f6\u00dfe "
             "und Lage des Fensters werden beim Beenden gespeichert und beim n\u00e4chsten Start "
             "wiederhergestellt. Beim Start erklingt eine kurze Hintergrundmusik."),

    ("h2", "Adressen"),
    ("body", "Das Adressbuch als Karteikasten: jede Adresse ist eine Karteikarte mit Anrede, Name, "
             "Anschrift und drei Telefonnummern. Sie bl\u00e4ttern vor und zur\u00fcck, suchen \u00fcber den "
             "Such-Index, legen Karten neu an und l\u00f6schen sie. Aus der Karte heraus zeigen und "
             "drucken Sie die Telefonliste, drucken Etiketten f\u00fcr die angezeigte Adresse oder einen "
             "Brief auf Ihrem Briefkopf. Das Adressfenster bleibt offen, w\u00e4hrend Sie im "
             "Startfenster weiterarbeiten."),
    ("h2", "Text"),
    ("body", "Die Textverarbeitung f\u00fcr Briefe und andere Schreiben, mit Schriftarten, Abs\u00e4tzen und "
             "Tabulatoren, Tabellen, Bildern, Suchen und Ersetzen, Vorschau und einem Taschenrechner. "
             "Briefe lassen sich auf einem Briefkopf drucken, in den die Adresse aus dem Adressbuch "
             "\u00fcber Seriendruckfelder eingesetzt wird. Ge\u00e4nderte Texte k\u00f6nnen auf Wunsch "
             "automatisch gespeichert werden."),
    ("h2", "Kalender"),
    ("body", "Der Geburtstags- und Terminkalender zeigt einen Monat des laufenden Jahres; die Monate "
             "w\u00e4hlen Sie mit den zw\u00f6lf Monatsschaltfl\u00e4chen. Ein Klick auf einen Tag \u00f6ffnet "
             "die Eingabe: der Text des Termins, ob und wie viele Tage vorher Sie erinnert werden "
             "m\u00f6chten und ob der Eintrag nach dem Termin automatisch entfernt wird (einmalige "
             "Termine) oder im n\u00e4chsten Jahr wiederkehrt (Geburtstage). \u201eFeiertage\u201c zeigt die "
             "beweglichen Feiertage eines Jahres, \u201eTestlauf\u201c sofort alle anstehenden Termine."),
    ("h2", "Visites"),
    ("body", "Das Programm f\u00fcr Visitenkarten und Etiketten. Sie gestalten ein Etikett mit Texten, "
             "Adressfeldern, Rahmen, Linien und Bildern, legen das Format des Etikettenbogens fest "
             "(R\u00e4nder, Gr\u00f6\u00dfe, Abst\u00e4nde, Spalten und Reihen) und drucken ganze Bogen. Beim Druck "
             "aus dem Adressbuch werden die Adressfelder mit der angezeigten Adresse gef\u00fcllt."),
    ("h2", "Bild-View"),
    ("body", "Zeigt Bitmap-Bilder (*.bmp) von einem beliebigen Laufwerk und aus einem beliebigen "
             "Verzeichnis an, auf Wunsch bildschirmf\u00fcllend, und kopiert das angezeigte Bild unter "
             "einem anderen Namen."),
    ("h2", "Icon-View"),
    ("body", "Zeigt Icon-Dateien (*.ico) an und sammelt die betrachteten Icons in einer Galerie-Leiste "
             "mit 15 Feldern. Auch ein Icon l\u00e4sst sich unter einem neuen Namen kopieren."),
    ("h2", "Audio-CD"),
    ("body", "Spielt Audio-CDs im CD-Laufwerk ab und zeigt die Anzahl der Titel, den laufenden Titel "
             "und die Spielzeiten."),
    ("h2", "AVI"),
    ("body", "Spielt Videos im AVI-Format in einem eigenen Fenster ab. Mit dem Schieberegler gehen Sie "
             "Bild f\u00fcr Bild durch den Film; das gerade gezeigte Bild l\u00e4sst sich in die "
             "Zwischenablage kopieren."),
    ("h2", "Schublade"),
    ("body", "\u00d6ffnet die Schublade des CD-Laufwerks, ohne ein Fenster zu zeigen."),
    ("h2", "Wave"),
    ("body", "Die Musikbox f\u00fcr Wave-Dateien: spielt die gew\u00e4hlte Datei, die n\u00e4chste Datei der "
             "Liste oder spielt alle Dateien eines Verzeichnisses nacheinander kurz an."),

    ("h1", "Das Men\u00fc \u201eDiverses\u201c"),
    ("item", "**Liesmich...** \u00f6ffnet diese Datei."),
    ("item", "**Farbeinstellung...** w\u00e4hlt die Hintergrundfarbe und die Schriftfarbe des "
             "Startfensters. Jeder Klick auf eine Farbe wirkt sofort und wird gespeichert."),
    ("item", "**Drucker-Einstellung...** richtet den Drucker ein."),
    ("item", "**Daten-Sicherung...** kopiert Ihre Daten auf ein anderes Laufwerk und wieder "
             "zur\u00fcck (siehe \u201eDatensicherung\u201c)."),
    ("item", "**Sound** schaltet die Kl\u00e4nge bei Meldungen und Fragen ein und aus."),
    ("item", "**Hintergrund-Musik ...** schaltet die Musik ein oder aus, l\u00e4sst sie auf Wunsch endlos "
             "spielen und w\u00e4hlt eine andere MIDI-Datei (vorgegeben ist walkin.mid)."),
    ("item", "**Starteinstellungen...** legt fest, ob das Startfenster normal oder minimiert startet, "
             "und tr\u00e4gt die Werkbank auf Wunsch in den Autostart-Ordner ein."),
    ("item", "**Grundeinstellung** stellt Farben, Fensterlage und Kachelanordnung auf den "
             "Ausgangszustand zur\u00fcck."),
    ("item", "**Info \u00fcber Werkbank...** zeigt Programmname und Version."),
    ("item", "**ENDE** beendet die Werkbank; alle ge\u00f6ffneten Fenster werden mit ihr geschlossen."),

    ("h1", "Das Erinnerungsprogramm termin"),
    ("body", "termin ist ein kleines Programm ohne eigenes Hauptfenster. Es l\u00e4uft beim Anmelden am PC, "
             "r\u00e4umt den Kalender auf (vergangene Geburtstage r\u00fccken ins n\u00e4chste Jahr, erledigte "
             "einmalige Termine werden entfernt) und zeigt die Termine, deren Erinnerungszeit begonnen "
             "hat. Nach \u201eO.K.\u201c beendet es sich wieder."),
    ("body", "Eingeschaltet wird es im Kalender mit \u201eEinstellungen\u201c: die Option \u201ebei jedem "
             "PC-Start.\u201c legt im Autostart-Ordner die Verkn\u00fcpfung **Termin-Starter** an. Im selben "
             "Fenster w\u00e4hlen Sie, ob anstehende Termine auch beim Start des Kalenders oder beim Start "
             "der Werkbank angezeigt werden."),

    ("h1", "Wo liegen die Daten?"),
    ("body", "Alle Daten sind einfache Dateien im Programmordner der Werkbank:"),
    ("item", "**Werkbank.INI** \u2013 alle Einstellungen: Farben, Lage der Fenster und Kacheln, Sound "
             "und Musik, zuletzt benutzte Verzeichnisse."),
    ("item", "**Kalender.INI** \u2013 der Kalender mit allen Terminen und die Schalter f\u00fcr die "
             "Erinnerung."),
    ("item", "**ADRESSEN.DAT** \u2013 das Adressbuch."),
    ("item", "***.lbl** \u2013 Etiketten und Visitenkarten; label.neu ist die Vorlage f\u00fcr neue "
             "Etiketten."),
    ("item", "***.hed** \u2013 Ihre Texte und Briefe."),
    ("item", "***.dru** \u2013 die Briefk\u00f6pfe briefkop.dru und bilder.dru."),
    ("item", "**message.wav, alarm.wav, glas.wav, walkin.mid** \u2013 Kl\u00e4nge und Hintergrundmusik."),

    ("h1", "Datensicherung"),
    ("body", "Sichern Sie Ihre Daten regelm\u00e4\u00dfig! Im Men\u00fc \u201eDiverses\u201c \u00f6ffnet "
             "**Daten-Sicherung...** ein Fenster, das Einstellungen, Kalender, Adressbuch, Texte, "
             "Briefk\u00f6pfe, Etiketten und Bilder (*.ini, *.dat, *.hed, *.dru, *.lbl, *.bmp) in das "
             "Hauptverzeichnis eines anderen Laufwerks kopiert, etwa einer Diskette oder eines "
             "USB-Sticks. Passt nicht alles auf einen Datentr\u00e4ger, werden Sie nach dem n\u00e4chsten "
             "gefragt."),
    ("note", "Mit \u201evom Laufwerk\u201c spielen Sie eine Sicherung zur\u00fcck. Die Dateien im "
             "Programmordner werden dabei \u00fcberschrieben \u2013 \u00fcberlegen Sie also vorher, ob die "
             "Sicherung neuer ist als Ihre jetzigen Daten."),

    ("closing", "//Viel Freude mit der Werkbank!//"),
]

# Font 0 is the body font, font 1 the heading font. Colour 1 is the dark
# brown of the headings, colour 2 the grey of the subtitle.
HEADER = (
    r"{\rtf1\ansi\ansicpg1252\deff0\deflang1031\uc1"
    r"{\fonttbl{\f0\froman\fprq2\fcharset0 Times New Roman;}{\f1\fswiss\fprq2\fcharset0 Arial;}}"
    r"{\colortbl;\red110\green60\blue20;\red96\green96\blue96;}"
    r"{\stylesheet"
    r"{\s0\ql\sa120\sl276\slmult1\f0\fs24\lang1031 Normal;}"
    r"{\s1\ql\sb360\sa120\keepn\outlinelevel0\f1\fs32\b\cf1\lang1031 heading 1;}"
    r"{\s2\ql\sb200\sa60\keepn\outlinelevel1\f1\fs26\b\cf1\lang1031 heading 2;}"
    r"{\s15\qc\sa60\f1\fs56\b\cf1\lang1031 Title;}"
    r"{\s16\qc\sa360\f1\fs26\i\cf2\lang1031 Subtitle;}"
    r"}"
    r"{\info{\title Werkbank - Liesmich}{\subject Hinweise zur Werkbank}}"
    r"\paperw11906\paperh16838\margl1418\margr1418\margt1134\margb1134"
    r"\viewkind1\widowctrl"
    "\n"
)

STYLES = {
    "title": r"\s15\qc\sa60\f1\fs56\b\cf1",
    "subtitle": r"\s16\qc\sa360\f1\fs26\i\cf2",
    "h1": r"\s1\ql\sb360\sa120\keepn\outlinelevel0\f1\fs32\b\cf1",
    "h2": r"\s2\ql\sb200\sa60\keepn\outlinelevel1\f1\fs26\b\cf1",
    "body": r"\s0\ql\sa120\sl276\slmult1\f0\fs24",
    "item": r"\s0\ql\sa80\sl276\slmult1\fi-284\li567\tx567\f0\fs24",
    "closing": r"\s0\qc\sb360\sa120\f0\fs24",
    "note": r"\s0\ql\sa120\sl276\slmult1\li284\ri284\box\brdrs\brdrw10\brsp80\f0\fs24",
}


def escape(text):
    out = []
    for ch in text:
        code = ord(ch)
        if ch in "\\{}":
            out.append("\\" + ch)
        elif 32 <= code < 128:
            out.append(ch)
        else:
            try:
                byte = ch.encode("cp1252")
            except UnicodeEncodeError:
                signed = code - 65536 if code > 32767 else code
                out.append(f"\\u{signed}?")
            else:
                out.append(f"\\'{byte[0]:02x}")
    return "".join(out)


def inline(text):
    """Turns **bold** and //italic// into RTF groups."""
    parts = re.split(r"(\*\*.+?\*\*|//.+?//)", text)
    out = []
    for part in parts:
        if part.startswith("**") and part.endswith("**") and len(part) > 4:
            out.append(r"{\b " + escape(part[2:-2]) + "}")
        elif part.startswith("//") and part.endswith("//") and len(part) > 4:
            out.append(r"{\i " + escape(part[2:-2]) + "}")
        else:
            out.append(escape(part))
    return "".join(out)


def build():
    lines = [HEADER]
    for style, text in CONTENT:
        prefix = r"\bullet\tab " if style == "item" else ""
        lines.append(r"\pard\plain" + STYLES[style] + " " + prefix + inline(text) + r"\par" + "\n")
    lines.append("}\n")
    rtf = "".join(lines)
    rtf.encode("ascii")  # every non-ASCII character must have been escaped
    return rtf


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    target = sys.argv[1] if len(sys.argv) > 1 else os.path.join(here, "..", "data", "Liesmich.doc")
    os.makedirs(os.path.dirname(os.path.abspath(target)), exist_ok=True)
    with open(target, "w", encoding="ascii", newline="\r\n") as out:
        out.write(build())
    print(f"{os.path.normpath(target)}: {os.path.getsize(target)} Bytes")


if __name__ == "__main__":
    main()
