-- A production order's record version: the order with its rows, so that another user's save, a warehouse
-- receipt against a row or a confirmation between the orders window's read and its save refuses that save
-- with the document's own message.
SELECT Main.SP_VersionRecords('por.request', 'dbo.Tbl_Por_HeadRequest', ARRAY['RecNo'], 'Company', true);
SELECT Main.SP_VersionRecords('por.request', 'dbo.Tbl_Por_DetailRequest', ARRAY['RefRecNo']);
