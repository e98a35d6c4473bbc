#pragma once
#include <functional>

class Session;

// Start-up: reads kvrn.ini into the session's settings (ReadSettingsFile), holds the parts-line
// maxima in range, and sets what follows from it: the default prices of the current ticket and
// the identifier inputs. Then runs
// connectAtStartUp, the first, silent connection to the company's cloud database, when one is
// given.
void ReadSettings(Session& g, const std::function<void(Session&)>& connectAtStartUp = {});
