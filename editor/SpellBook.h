#pragma once

#include "editor/FixedDialog.h"

#include <QString>

#include <array>

class QGroupBox;
class QLabel;
class QListWidget;
class QRadioButton;
class THotTrackButton;

// The spell book: the user picks one of the 64 spells by circle and sees its words of power, mana
// cost and reagents. Callers preselect a spell with SelectSpell and read FSpell after result 1.
// Each showing starts as the last one left it.
class THLVNCastSpell : public FixedDialog {
    Q_OBJECT

public:
    explicit THLVNCastSpell(QWidget* parent = nullptr);

    // The circle listed: 1 to 8, 9 for all circles, 0 before the first listing.
    int FCircle = 0;
    // The current spell: the caller's preselection, replaced by the accepted entry on Add or a
    // double-click. It may hold a text that is no spell's name.
    QString FSpell;

    QLabel* Label1 = nullptr;
    // RadioButton1 to RadioButton8 ("1" to "8"), then RadioButton9 ("All"); tags 1 to 9.
    std::array<QRadioButton*, 9> RadioButtons{};
    QListWidget* ListBox1 = nullptr;
    QLabel* Label2 = nullptr; // words of power
    QLabel* Label3 = nullptr; // mana cost
    QGroupBox* GroupBox1 = nullptr;
    // Reagent places 1 to 4: Label5 to Label8.
    std::array<QLabel*, 4> ReagentLabels{};
    THotTrackButton* HotTrackButton1 = nullptr; // Add
    THotTrackButton* HotTrackButton2 = nullptr; // Cancel

    // Preselects the spell `name`: stores it and, when it is a spell, shows its circle.
    void SelectSpell(const QString& name);
    // Lists circle 1 to 8, or all circles for 9, and highlights the current spell.
    void ShowCircle(int circle);
    // Shows a spell's words of power, mana cost and reagents.
    void ShowSpellInfo(const QString& name);
    // Takes the highlighted entry as the chosen spell and closes with result 1.
    void AcceptSpell();

    void RadioButton1Click(int tag);
    void ListBox1Click();
    void ListBox1DblClick();
    void HotTrackButton1Click(); // Add
    void HotTrackButton2Click(); // Cancel

private:
    void FormCreate();
    [[nodiscard]] int HighlightedRow() const;
};

// The spell book, created once at start and kept for the whole run.
extern THLVNCastSpell* HLVNCastSpell;
