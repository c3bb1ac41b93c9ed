#!/usr/bin/python3
"""Workbooks written and read by an independent spreadsheet library, for the interop tests.

  workbook_interop.py write LAYOUT.json OUT.xlsx
      LAYOUT: {"sheets": [{"name": str, "cells": [[row, column, kind, value], ...]}],
             "inline": [[row, column], ...]}   (texts of the first sheet kept as inline strings;
                                                 its other texts become shared strings)
      kind: "s" text, "n" number, "d" date "YYYY-MM-DD", "dt" date-time "YYYY-MM-DD HH:MM:SS",
            "t" time "HH:MM:SS"
  workbook_interop.py write-xls LAYOUT.json OUT.xls
      The same as an .xls workbook, written by another independent library (dates, date-times
      and times with their number formats; no inline strings in that format).
  workbook_interop.py read IN.xlsx
      One line per non-empty cell of the first sheet: row, column, the value's type and the
      value (texts as the hex of their UTF-8 bytes), separated by tabs.
"""
import datetime
import json
import re
import sys
import zipfile

import openpyxl


def write(layout_path, out):
    with open(layout_path, encoding="utf-8") as f:
        layout = json.load(f)
    book = openpyxl.Workbook()
    book.remove(book.active)
    for sheet_layout in layout["sheets"]:
        sheet = book.create_sheet(sheet_layout["name"])
        for row, column, kind, value in sheet_layout["cells"]:
            if kind == "d":
                value = datetime.date.fromisoformat(value)
            elif kind == "dt":
                value = datetime.datetime.fromisoformat(value)
            elif kind == "t":
                value = datetime.time.fromisoformat(value)
            sheet.cell(row=row, column=column, value=value)
    book.save(out)
    # This library writes every text as an inline string; all but the chosen cells become
    # shared strings, as most writers make them (one entry for equal texts).
    keep = {openpyxl.utils.get_column_letter(c) + str(r) for r, c in layout.get("inline", [])}
    with zipfile.ZipFile(out) as z:
        parts = {name: z.read(name) for name in z.namelist()}
    shared, index = [], {}

    def to_shared(match):
        ref, before, after, item = match.groups()
        if ref in keep:
            return match.group(0)
        if item not in index:
            index[item] = len(shared)
            shared.append(item)
        return '<c r="%s"%s t="s"%s><v>%d</v></c>' % (ref, before, after, index[item])

    name = "xl/worksheets/sheet1.xml"
    parts[name] = re.sub(r'<c r="([A-Z]+[0-9]+)"([^>]*?) t="inlineStr"([^>]*)><is>(.*?)</is></c>', to_shared,
                         parts[name].decode("utf-8"), flags=re.S).encode("utf-8")
    main = "http://schemas.openxmlformats.org/spreadsheetml/2006/main"
    parts["xl/sharedStrings.xml"] = ('<?xml version="1.0" encoding="UTF-8"?><sst xmlns="%s" count="%d" '
                                     'uniqueCount="%d">%s</sst>' % (main, len(shared), len(shared),
                                     "".join("<si>%s</si>" % item for item in shared))).encode("utf-8")
    rels = parts["xl/_rels/workbook.xml.rels"].decode("utf-8")
    rels = rels.replace("</Relationships>", '<Relationship Id="rIdShared" Target="sharedStrings.xml" Type="'
                        'http://schemas.openxmlformats.org/officeDocument/2006/relationships/sharedStrings"/>'
                        "</Relationships>")
    parts["xl/_rels/workbook.xml.rels"] = rels.encode("utf-8")
    types = parts["[Content_Types].xml"].decode("utf-8")
    types = types.replace("</Types>", '<Override PartName="/xl/sharedStrings.xml" ContentType="application/'
                          'vnd.openxmlformats-officedocument.spreadsheetml.sharedStrings+xml"/></Types>')
    parts["[Content_Types].xml"] = types.encode("utf-8")
    with zipfile.ZipFile(out, "w", zipfile.ZIP_DEFLATED) as z:
        for part, data in parts.items():
            z.writestr(part, data)


def write_xls(layout_path, out):
    import xlwt

    with open(layout_path, encoding="utf-8") as f:
        layout = json.load(f)
    formats = {"d": xlwt.easyxf(num_format_str="YYYY-MM-DD"),
               "dt": xlwt.easyxf(num_format_str="YYYY-MM-DD HH:MM:SS"),
               "t": xlwt.easyxf(num_format_str="HH:MM:SS")}
    book = xlwt.Workbook(encoding="utf-8")
    for sheet_layout in layout["sheets"]:
        sheet = book.add_sheet(sheet_layout["name"])
        for row, column, kind, value in sheet_layout["cells"]:
            if kind in formats:
                value = {"d": datetime.date, "dt": datetime.datetime, "t": datetime.time}[kind].fromisoformat(value)
                sheet.write(row - 1, column - 1, value, formats[kind])
            else:
                sheet.write(row - 1, column - 1, value)
    book.save(out)


def read(path):
    sheet = openpyxl.load_workbook(path).worksheets[0]
    for row in sheet.iter_rows():
        for cell in row:
            value = cell.value
            if value is None:
                continue
            if isinstance(value, str):
                shown = value.encode("utf-8").hex()
            elif isinstance(value, (datetime.date, datetime.datetime)):
                shown = value.isoformat()
            else:
                shown = repr(value)
            print("%d\t%d\t%s\t%s" % (cell.row, cell.column, type(value).__name__, shown))


if __name__ == "__main__":
    if len(sys.argv) == 4 and sys.argv[1] == "write":
        write(sys.argv[2], sys.argv[3])
    elif len(sys.argv) == 4 and sys.argv[1] == "write-xls":
        write_xls(sys.argv[2], sys.argv[3])
    elif len(sys.argv) == 3 and sys.argv[1] == "read":
        read(sys.argv[2])
    else:
        sys.exit(__doc__)
