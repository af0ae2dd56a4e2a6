#pragma once

#include <string>
#include <string_view>

#include "conversion/report/conversion_report.h"
#include "conversion/scene_layout.h"
#include "conversion/text/source_list.h"

namespace kelvaro {

/// The program that wrote the scene, as far as the scene says it: "L3P 1.4 BETA
/// 20131202", "LDView 4.4 Alpha 5", "LDCad 1.6b", "LeoCAD", or "an unknown writer"
/// for a scene read by its object lines alone.
std::string SceneWriter(const SourceList& scene, const DetectedModel& model);

/// One line that says what a conversion gave back and what the scene had lost:
/// "castle.pov: written by L3P 1.4; model castle.ldr; 3 files, 202 placements;
/// lost: 5 files L3P did not resolve, 5 it did not write; ...", from the writer's
/// entry, the model's FileName() and the conversion's report. The window's status
/// line and the converter's --verbose print it.
std::string SceneSummary(std::string_view scene_name, const SourceList& scene, const DetectedModel& model,
                         const ConversionReport& report);

/// What the converter says on standard error even without --verbose, as the window's
/// status line says it too: colour names that gave 16 and pieces left out, which the
/// result alone shows only in its notes; empty when there are none.
std::string ReportNotice(const ConversionReport& report);

/// What a scene without a model says, with every writer that was tried.
std::string NoModelText(std::string_view scene_name);

}  // namespace kelvaro
