// "KORVAL.3DA": every frame drawn in the recording style, appended as 2D
// polygon records. The file stays open until KvTerm closes it.
#pragma once
#include "engine/models.h"

namespace pelikor {

constexpr const char* RecordingFileName = "KORVAL.3DA";
constexpr const char RecordingHeader[20] = "Tessalondri3D Anime";

bool recordingOpen();
// Opens the file and writes the header; false when it cannot be opened.
bool openRecording();
void recordPolygon(const ScreenPolygon& polygon);
void recordFrameEnd();

}  // namespace pelikor
