// The panels of the main window's status bar. A fixed panel keeps at least its designed width and
// holds its widest usual text at the window's default size: the coordinates up to the largest a
// file allows, the longest default part name. In a narrower window a text is cut at the panel's
// own edge, never drawn over a neighbour. The last panel takes the rest and always has room for
// every mode text, so the bar's minimum, and with it the window's, keeps each panel whole.
#pragma once

#include <QLabel>

#include <string>

class QMainWindow;
class QStatusBar;

class TStatusPanel : public QLabel {
public:
    TStatusPanel(int MinWidth, int Width, QWidget* Parent);

    // The same whatever the panel shows: a moving mouse never shifts the panels.
    QSize sizeHint() const override;
    // The pixels the panel lacks for its widest usual text.
    int Shortfall() const;

private:
    int FWidth;
};

// The bar's panel Index, added to it.
TStatusPanel* AddStatusPanel(QStatusBar& Bar, int Index);

// Widens Window, which has its status bar, as far as its panels need to hold their widest usual
// texts, and no further.
void WidenForStatusPanels(QMainWindow& Window);

// The last panel's text: the gear position counted from 1 while animating, else the edit mode.
std::string ModeText(bool Animating, int GearPosition);
