-- A person's (a customer's, supplier's or any detail account person's) record version, so that another
-- user's save or an import of persons between the person window's read and its save refuses that save.
SELECT Main.SP_VersionRecords('acc.persona', 'dbo.Tbl_Acc_DefinePersona', ARRAY['RecNo'], 'Company', false);
