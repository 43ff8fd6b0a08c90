-- A voucher's edit mark belongs to the session that took it, not to its user: BusyPid names that session's
-- backend, which holds a session advisory lock while it lives (dbo.SP_Acc_TakeVoucher), so the mark is
-- freed the moment that session ends, whatever other sessions the same user keeps open. The marks a
-- database holds now were taken before any session was named: no one works while it is upgraded, so
-- none of them is held.
ALTER TABLE Tbl_Acc_HeadDocumentAccounting ADD COLUMN IF NOT EXISTS BusyPid integer;
COMMENT ON COLUMN Tbl_Acc_HeadDocumentAccounting.BusyPid IS
    'The backend of the session holding the edit mark (isBusy names its user); null when free.';
UPDATE Tbl_Acc_HeadDocumentAccounting SET isBusy = 0 WHERE isBusy <> 0;
