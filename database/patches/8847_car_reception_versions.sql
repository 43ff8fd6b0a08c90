-- A car reception's record version, its accessories checklist and visit reasons with it, so that another
-- user's save between the reception window's read and its save refuses that save.
SELECT Main.SP_VersionRecords('car.reception', 'Car.Tbl_HeadAcceptingOperations', ARRAY['RecNo'], 'Company', false);
SELECT Main.SP_VersionRecords('car.reception', 'Car.Tbl_DetailAccessoriesAO', ARRAY['RefAcceptOpr']);
SELECT Main.SP_VersionRecords('car.reception', 'Car.Tbl_DetailReferReasonAO', ARRAY['RefAcceptOpr']);
