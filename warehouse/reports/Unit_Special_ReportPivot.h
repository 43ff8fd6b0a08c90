#pragma once

// The item-attribute report: for one item group, the quantities (and counts, where the group has a count
// attribute) received, issued and left per item and attribute set over a period, optionally in one
// warehouse, and the documents behind a row with their balance (Clr.Fun_SpecialReport). The serial
// report's window over attribute sets, with the group to choose.

#include "specials/Unit_Serial_ReportPivot.h"

class QLineEdit;
class TColumn;

class TFrmSpecial_ReportPivot : public TFrmSerial_ReportPivot
{
    Q_OBJECT

public:
    explicit TFrmSpecial_ReportPivot(QWidget *parent = nullptr);

    // The group by its key, as the tree picker hands it over; false (told) when it has no attributes.
    bool pSetGroup(int recNo);

    QLineEdit *Edit_Router;
    int vRefGroup = 0;

protected:
    bool fGather() override;
    QString fRowsSql() const override;
    QVariantList fRowsValues(bool circuit, bool item, bool key) const override;

private:
    void AclSelectGroupExecute();
    QList<TColumn *> vCountColumns;
};
