#pragma once

// The company's specials (item attributes): title, kind, bounds, code length, unit, formula and, for a
// numeric special, the sale service it measures (picked through the sales module's ISaleServices, when it
// is there). A special attached to a group, named in another formula or valued by items is neither changed
// nor deleted; the server refuses such deletes and formulas that lead back to their own special.

#include "Unit_Clr_ListForm.h"

class QCheckBox;
class QComboBox;
class QPushButton;
class QToolButton;
class TMyEdit;

class TForm_Clr_NewDefineSpecial : public TForm_Clr_List
{
    Q_OBJECT

public:
    explicit TForm_Clr_NewDefineSpecial(QWidget *parent = nullptr);

    // Whether the session's company has any special (the item window shows its specials actions then).
    static bool fFoundTable();

    TMyEdit *MyEdit_SpecialName;
    QComboBox *ComboBox_Kind;
    TMyEdit *MyEdit_MinValue;
    TMyEdit *MyEdit_MaxValue;
    QCheckBox *CheckBox_IsActive;
    TMyEdit *MyEdit_LengthSpecialCode;
    QCheckBox *CheckBox_ShowInRecive;
    QCheckBox *CheckBox_UseClrAmount;
    QComboBox *ComboBox_Scruple;
    QPushButton *Button_Formul;
    TMyEdit *MyEdit_Service;
    QToolButton *Button_Service;
    QToolButton *Button_NoService;
    // The list to a workbook (right 30), its title and sheet "لیست ویژگی ها".
    QAction *AclExportTo;
    static inline const QString ExportTitle = QStringLiteral("لیست ویژگی ها");
    // The service the current special measures (0 none), as shown and as it will be saved.
    int vService = 0;

    // Another special of the company has the typed name, spaces ignored, and the typed code length.
    bool fRepeatName() const;
    // True, its message shown, when items carry values of the current special.
    bool fErrorChange();
    // True when the server allows changing or deleting the current special; else its reason is shown.
    bool fSpecialChangeAllowed();
    void pFormulClick();
    // Picks the service of the special being edited.
    void pServiceClick();

protected:
    void AclSearchExecute() override;
    void AclNewExecute() override;
    void AclEditExecute() override;
    bool fErrorInsert() override;
    bool fInUse() override;
    // Empty bounds and no unit are stored as nothing; a unit only for kind 7.
    void pSave() override;

private:
    // Bounds only for whole and decimal numbers, the unit only for kind 7, the formula button only while
    // browsing kinds 6 and 7, a service only for kinds 1, 2 and 6.
    void pKindRule(bool kindChanged);
    void pShowService(int service);
};
