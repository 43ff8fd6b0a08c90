-- A service purchase request's record version: the request with its rows, so that another user's save or a
-- decision between the requests window's read and its save refuses that save with the document's own
-- message.
SELECT Main.SP_VersionRecords('buy.orderbuy', 'dbo.Tbl_Buy_HeadOrderBuy', ARRAY['RecNo'], 'Company', true);
SELECT Main.SP_VersionRecords('buy.orderbuy', 'dbo.Tbl_Buy_DetailOrderBuy', ARRAY['RefRecNo']);
