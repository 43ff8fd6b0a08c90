-- A customer's receipt has a record version: the receipt with its rows and the settlements of the documents
-- it pays, so that another user's save between the receipts window's read and its save refuses that save.
SELECT Main.SP_VersionRecords('sal.receipt', 'Sal.Tbl_HeadRecieveInfo', ARRAY['RecNo'], 'Company', false);
SELECT Main.SP_VersionRecords('sal.receipt', t, ARRAY['RefRecNo'])
  FROM unnest(ARRAY['Sal.Tbl_RecieveInfo', 'Sal.Tbl_ReceiptAndRefined']) t;
