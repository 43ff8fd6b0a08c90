#pragma once

// The standard messages: Persian sentences built around the caller's word and shown in the right-to-left
// message box, and the balloons that confirm a save, a change or a deletion.

#include "forms/MyMsgDlg.h"
#include "forms/Unit_Notifier.h"

#include "forms/Unit_Application.h"

#include <QString>

// Boxes with OK alone; all set the default cursor first.
void pMsgError(const QString &text);
void pMsgError2(const QString &text);
void pMsgInfo(const QString &text);
void pMsgDuplicate(const QString &word);
void pMsgEnter(const QString &word);
void pMsgInvalid(const QString &word);
void pMsgNotExist(const QString &word);
void pMsgDigitFormat(const QString &word);
void pMsgNotAllowed(const QString &word);
void pMsgUsedIn(const QString &word);
void pMsgNoPermission(const QString &word);
// The refusal of a right with, under it, where the right is given (none when empty).
void pMsgNoPermission(const QString &word, const QString &where);
void pMsgSelect(const QString &word);

// Questions; they return the modal results mrYes, mrNo, mrCancel or mrAll. All but fMsgSave set the
// default cursor first.
int fMsgDelete();                          // mrYes, else mrNo
int fMsgCreateNew(const QString &word);    // mrYes, else mrNo
int fMsgSave();                            // mrYes, mrNo, else mrCancel
int fMsgYesAllCancel(const QString &text); // mrYes, mrAll, else mrCancel
int fMsgConfirm(const QString &text);
int fMsgYesNo(const QString &text, MsgDlgBtn defaultButton = MsgDlgBtn::Yes);
int fMsgQuestion(const QString &text, int mode); // mode 3 adds Cancel

// Balloons, titled "توجه" unless a title is given; they set the default cursor first.
void pBalloonHint(const QString &title, const QString &text, BalloonFlags flags);
// 1 saved, 2 updated, 4 being updated, 8 deleted, 16 saving failed; any other kind shows nothing.
void pBalloonStatus(int kind);
void pBalloonChanged(const QString &word);
void pBalloonCreated(const QString &word);
void pBalloonDone(const QString &word);
