#pragma once

// A person's scores at a base date: every score item of the company with the person's score, a table item's
// from its score table by the server (dbo.Fun_Fee_PersonelScores), any other by its formula in force over
// the person's file and decree values. Opened from the personnel window. A person whose file holds no
// employment type or insurance (dbo.Fun_Fee_TypeItems) is told so and gets no view. A table-scored decree
// item without a decree value takes its score times the year coefficient when the coefficient affects it
// (fCoefAmount, as decrees do; a year without one is told and the formulas naming the item stay empty);
// an item without a formula, or one naming itself, shows no score and the rest still do.

#include "forms/FormBase.h"

class DataSet;
class TMyDBGrid;
class TMyEdit;

class TForm_Fee_ViewDocScores : public TFormBase
{
    Q_OBJECT

public:
    explicit TForm_Fee_ViewDocScores(QWidget *parent = nullptr);

    // Shows the person's scores at today's date, modally; a person without an employment type or an
    // insurance in the file is told so instead.
    static void ShowForm(QWidget *parent, const QString &personelCode);

    TMyEdit *MyEdit_BaseDate;
    DataSet *ADO_BehoofScores;
    TMyDBGrid *MyDBGrid_BehoofList;
    QString vPersonelCode;

    void pRefreshScores(const QString &personelCode);
};
