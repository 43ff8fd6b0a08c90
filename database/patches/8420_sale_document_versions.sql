-- A sale document's record version: the header with its rows, its factors and its instalments, so that
-- another user's save, a confirmation, a factor run or an instalment schedule between its window's read and
-- its save refuses that save with the document's own message. The rows' attributes and serials name a row,
-- not the document: they are written with the rows, which move the version.
SELECT Main.SP_VersionRecords('sal.document', 'Sal.Tbl_HeadDocument', ARRAY['RecNo'], 'Company', true);
SELECT Main.SP_VersionRecords('sal.document', t, ARRAY['RefRecNo'])
  FROM unnest(ARRAY['Sal.Tbl_DetailDocument', 'Sal.Tbl_DetailBelong', 'Sal.Tbl_DetailQtyBelong',
                    'Sal.Tbl_PayMent']) t;
