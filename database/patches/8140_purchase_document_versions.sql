-- A service purchase document's record version: the header, its rows and its order links, so that another
-- user's save, the pricing of a row or a confirmation between its window's read and its save refuses that
-- save with the document's own message.
SELECT Main.SP_VersionRecords('buy.document', 'dbo.Tbl_Buy_HeadDocument', ARRAY['RecNo'], 'Company', true);
SELECT Main.SP_VersionRecords('buy.document', t, ARRAY['RefRecNo'])
  FROM unnest(ARRAY['dbo.Tbl_Buy_DetailDocument', 'dbo.Tbl_Buy_DocumentsOrderBuy']) t;
