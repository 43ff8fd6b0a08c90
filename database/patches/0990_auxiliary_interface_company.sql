-- The auxiliary systems' interface table is company-bound like every other: a row belongs to the company of
-- the session that wrote it (an auxiliary system logs in as a user of its company), users read and write
-- only their company's rows, and an import takes only the importing company's. Rows written before this
-- patch name no company and so reach no one.
ALTER TABLE Tbl_Acc_DetailDocument_Interface ADD COLUMN Company integer;
ALTER TABLE Tbl_Acc_DetailDocument_Interface ALTER COLUMN Company SET DEFAULT Main.Fun_SessionCompany();
CREATE INDEX Ix_Acc_DetailDocument_Interface_Company ON Tbl_Acc_DetailDocument_Interface (Company, DocumentNo, Row);
SELECT Main.SP_ProtectTable('dbo', 'Tbl_Acc_DetailDocument_Interface', 571, 571, 571, 'Company', true);
