#pragma once

#include "editor/FixedDialog.h"

#include <QString>

#include <array>

class QGroupBox;
class QLabel;
class QListWidget;
class QRadioButton;
class HotTrackButton;

// The spell book: the user picks one of the 64 spells by circle and sees its words of power, mana
// cost and reagents. Callers preselect a spell with selectSpell and read currentSpell after result 1.
// Each showing starts as the last one left it.
class SpellBook : public FixedDialog {
    Q_OBJECT

public:
    explicit SpellBook(QWidget* parent = nullptr);

    // The circle listed: 1 to 8, 9 for all circles, 0 before the first listing.
    int shownCircle = 0;
    // The current spell: the caller's preselection, replaced by the accepted entry on Add or a
    // double-click. It may hold a text that is no spell's name.
    QString currentSpell;

    QLabel* circleLabel = nullptr;
    // The buttons of circles 1 to 8 ("1" to "8"), then the one of all circles ("All"); tags 1 to 9.
    std::array<QRadioButton*, 9> circleButtons{};
    QListWidget* spellList = nullptr;
    QLabel* wordsLabel = nullptr;
    QLabel* manaLabel = nullptr;
    QGroupBox* reagentBox = nullptr;
    // Reagent places 1 to 4.
    std::array<QLabel*, 4> reagentLabels{};
    HotTrackButton* addButton = nullptr;
    HotTrackButton* cancelButton = nullptr;

    // Preselects the spell `name`: stores it and, when it is a spell, lists its circle with it
    // highlighted and shown.
    void selectSpell(const QString& name);
    // Lists circle 1 to 8, or all circles for 9, and highlights the current spell.
    void showCircle(int circle);
    // Shows a spell's words of power, mana cost and reagents.
    void showSpellInfo(const QString& name);
    // Takes the highlighted entry as the chosen spell and closes with result 1.
    void acceptSpell();

    // A circle button became checked: lists circle `tag` (9: all circles).
    void chooseCircle(int tag);
    void showHighlightedSpell();
    // Add and a double-click: accepts the highlighted entry, when there is one.
    void acceptHighlightedSpell();
    void cancel();

private:
    void initialise();
    [[nodiscard]] int highlightedRow() const;
    // The row listing the current spell; the first row when it is not listed.
    [[nodiscard]] int rowOfCurrentSpell() const;
};
