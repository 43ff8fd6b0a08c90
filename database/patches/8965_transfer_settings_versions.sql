-- A company's transfer settings move their record version, so that another administrator's save between
-- the transfer settings window's read and its save refuses that save.
SELECT Main.SP_VersionRecords('clr.transferdata', 'Clr.Tbl_TransferData', ARRAY['Company'], 'Company', false);
