-- A payment request's purchase purposes (the purchase lines its lines are to pay), so that another user's
-- save of them between a window's read and its save refuses that save. The family is on the purposes only:
-- the request's header and lines are written by its window field by field as they are edited and by the
-- approvals, so the request names the record without moving its version. The purposes name their request
-- for it (a line never moves to another request).
ALTER TABLE Tbl_Exr_SelectForPayment ADD COLUMN IF NOT EXISTS RefId integer;
UPDATE Tbl_Exr_SelectForPayment x SET RefId = d.RefId
  FROM Tbl_Exr_RequestFromExchequerDetails d WHERE d.Company = x.Company AND d.Id = x.RefRecNo;
ALTER TABLE Tbl_Exr_SelectForPayment ALTER COLUMN RefId SET NOT NULL;
COMMENT ON COLUMN Tbl_Exr_SelectForPayment.RefId IS
    'The request of the line RefRecNo, which names the record whose version the purposes move.';
INSERT INTO Main.Tbl_RecordFamily (Family, ParentTable, CompanyColumn, KeyColumns)
VALUES ('exr.purchasepurposes', 'dbo.tbl_exr_requestfromexchequerhead', 'company', '{id}');
SELECT Main.SP_VersionRecords('exr.purchasepurposes', 'dbo.Tbl_Exr_SelectForPayment', ARRAY['RefId']);
