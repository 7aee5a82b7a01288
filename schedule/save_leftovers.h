// The files a save writes on its way, named so that the next save knows them
// for its own: beside the target, "schedule.csv.veltrane-save-1234" (and the
// ".Ab12Cd" that QSaveFile adds while it writes that), of a long name its
// first 64 bytes only; under the temporary folder, "Veltrane-save-1234-Ab12Cd/"
// (the spreadsheet library's folder, which QTemporaryDir makes for its user
// alone, mode 0700). 1234 is the saving process. A save that is killed leaves
// them; the next save into the same folder removes those whose process is no
// longer running (or this one, whose saves run one at a time), where they are
// this user's (a folder of mode 0700), and leaves alone every other file,
// another user's and another running save's. No link is followed.
#pragma once

#include <QString>

namespace veltrane::ui {

// The name a save of `file_name` stages its bytes under, beside it:
// "schedule.csv.veltrane-save-1234", of a name longer than 64 bytes in UTF-8
// its start, cut between characters.
QString StagedName(const QString& file_name);

// The template of a save's temporary folder under `parent`, for QTemporaryDir.
QString TemporaryFolderTemplate(const QString& parent);

// Removes from `folder` the staged files and temporary folders of saves that
// did not finish; what cannot be removed stays.
void RemoveLeftovers(const QString& folder);

}  // namespace veltrane::ui
