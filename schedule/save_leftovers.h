// The files a save writes on its way, named so that the next save knows them
// for its own: beside the target, "schedule.csv.veltrane-save-1234" (and the
// ".Ab12Cd" that QSaveFile adds while it writes that); under the temporary
// folder, "Veltrane-save-1234-Ab12Cd/" (the spreadsheet library's folder).
// 1234 is the saving process. A save that is killed leaves them; the next
// save into the same folder removes those whose process is no longer
// running (or this one, whose saves run one at a time), and leaves alone
// every other file and another running save's.
#pragma once

#include <QString>

namespace veltrane::ui {

// The name a save of `file_name` stages its bytes under, beside it.
QString StagedName(const QString& file_name);

// The template of a save's temporary folder under `parent`, for QTemporaryDir.
QString TemporaryFolderTemplate(const QString& parent);

// Removes from `folder` the staged files and temporary folders of saves that
// did not finish; what cannot be removed stays.
void RemoveLeftovers(const QString& folder);

}  // namespace veltrane::ui
