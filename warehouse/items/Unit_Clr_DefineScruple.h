#pragma once

// Units of measure of the company. A unit that items count in keeps its title and measure (only its Latin
// title changes) and is not deleted; the server holds the same rule. The default units, with their fixed
// keys, come with every company; the default action adds those a company lacks.

#include "Unit_Clr_ListForm.h"

class QComboBox;
class TMyEdit;

class TForm_Clr_DefineScruple : public TForm_Clr_List
{
    Q_OBJECT

public:
    explicit TForm_Clr_DefineScruple(QWidget *parent = nullptr);

    TMyEdit *MyEdit_NameScruple;
    TMyEdit *MyEdit_LatinNameScruple;
    QComboBox *ComboBox_Measure;
    QAction *AclDefaultValue;

    void AclDefaultValueExecute();
    // Whether items count in the current unit.
    bool fErrorChange(const QString &word, bool show);

protected:
    void AclEditExecute() override;
    bool fErrorInsert() override;
    bool fInUse() override;
};
