#!/usr/bin/python3
"""Writes data/atlas/paises_iso.csv: ISO 3166 code and Spanish country name for the atlas.

Names come from Debian's iso-codes translations; where the example records file already names a
country differently (data/records/paises.csv), that name wins, so that a place chosen from the
atlas lands in the country the file already has. Run once by hand when the list needs renewing:
    /usr/bin/python3 tools/atlasgen/countries.py > data/atlas/paises_iso.csv
"""
import gettext
import json

# Countries the records file names differently from iso-codes' Spanish translation.
RECORDS_NAMES = {
    "SA": "Arabia Saudita", "DZ": "Argelia", "BO": "Bolivia", "BN": "Brunéi",
    "BF": "Burkina Faso", "VA": "Ciudad del Vaticano", "KM": "Comoras", "KP": "Corea del Norte",
    "KR": "Corea del Sur", "CI": "Costa de Marfil", "IR": "Irán", "XK": "Kosovo", "LA": "Laos",
    "MV": "Maldivas", "FM": "Micronesia", "MD": "Moldavia", "MM": "Myanmar", "NE": "Níger",
    "PS": "Palestina", "CZ": "República Checa", "CG": "República del Congo",
    "CD": "República Democrática del Congo", "RO": "Rumania", "RU": "Rusia", "SY": "Siria",
    "SR": "Surinam", "TW": "Taiwán", "TZ": "Tanzania", "TN": "Túnez", "TR": "Turquía",
    "VE": "Venezuela",
}

def main():
    es = gettext.translation("iso_3166-1", localedir="/usr/share/locale", languages=["es"])
    with open("/usr/share/iso-codes/json/iso_3166-1.json", encoding="utf-8") as f:
        entries = json.load(f)["3166-1"]
    names = {e["alpha_2"]: es.gettext(e.get("common_name", e["name"])) for e in entries}
    names.update(RECORDS_NAMES)
    print("# Países del atlas: código ISO 3166 y nombre en español (iso-codes de Debian;")
    print("# los nombres que ya usa el archivo de registros de ejemplo tienen preferencia).")
    print("codigo;nombre")
    for code in sorted(names):
        print(f"{code};{names[code]}")

main()
