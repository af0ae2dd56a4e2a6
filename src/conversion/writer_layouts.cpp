/*
 * Pairs each scene layout with its writer's entry in one ordered table and derives the help texts'
 * list from it. The table's order therefore serves twice: it is the order in which layouts are
 * tried, and it decides which entries WritersRead can merge.
 */
#include "conversion/writer_layouts.h"

#include <array>

#include "conversion/layouts/konstruktor_layout.h"
#include "conversion/layouts/l3p_layout.h"
#include "conversion/layouts/ldcad_layout.h"
#include "conversion/layouts/ldview_layout.h"
#include "conversion/layouts/leocad_layout.h"
#include "conversion/layouts/leocad_union_layout.h"
#include "conversion/layouts/object_lines_layout.h"
#include "conversion/layouts/python_ldraw_layout.h"

namespace kelvaro {
namespace {

// WriterLayout holds references, so the layouts are objects that live as long as the program,
// defined before the table that refers to them.
const L3pLayout kL3pLayout;
const LdviewLayout kLdviewLayout;
const LdcadLayout kLdcadLayout;
const LeocadLayout kLeocadLayout;
const LeocadUnionLayout kLeocadUnionLayout;
const PythonLdrawLayout kPythonLdrawLayout;
const KonstruktorLayout kKonstruktorLayout;
const ObjectLinesLayout kObjectLinesLayout;

const std::array kWriterLayouts = {
    WriterLayout{kL3pLayout, kL3pWriter},
    WriterLayout{kLdviewLayout, kLdviewWriter},
    WriterLayout{kLdcadLayout, kLdcadWriter},
    WriterLayout{kLeocadLayout, kLeocadWriter},
    WriterLayout{kLeocadUnionLayout, kLeocadUnionWriter},
    WriterLayout{kPythonLdrawLayout, kPythonLdrawWriter},
    WriterLayout{kKonstruktorLayout, kKonstruktorWriter},
    // It takes any scene, so it comes last.
    WriterLayout{kObjectLinesLayout, kObjectLinesWriter},
};

}  // namespace

std::span<const WriterLayout> WriterLayouts() { return kWriterLayouts; }

std::vector<WriterRead> WritersRead() {
  std::vector<WriterRead> writers;
  for (const WriterLayout& writer : kWriterLayouts) {
    const WriterEntry& entry = writer.entry;
    // Only the entry added last is compared, so the layouts of one writer must be neighbours in
    // the table, or the writer is listed twice. Versions "1" and "2" under one name become "1, 2",
    // and the lost text stays that of the first.
    if (!writers.empty() && writers.back().name == entry.name) {
      writers.back().versions += ", " + std::string(entry.versions);
      continue;
    }
    writers.push_back({std::string(entry.name), std::string(entry.versions), std::string(entry.lost)});
  }
  return writers;
}

}  // namespace kelvaro
