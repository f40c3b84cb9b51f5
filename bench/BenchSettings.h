// The part settings that the model reads while a benchmark creates parts.
#pragma once

#include "files/Preferences.h"
#include "gear/uGearPrefs.h"

struct TBenchSettings {
    TPreferences Prefs;
    TScopedService<TCustomXMLPreferences> Installed{PreferencesSlot(), Prefs};
};
