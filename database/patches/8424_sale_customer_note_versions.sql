-- A customer note's record version: the note with its lines and the documents it names, so that another
-- user's save or a confirmation between the notes window's read and its save refuses that save.
SELECT Main.SP_VersionRecords('sal.customernote', 'Sal.Tbl_CustomerDebtorCreditor', ARRAY['Id'], 'Company', false);
SELECT Main.SP_VersionRecords('sal.customernote', t, ARRAY['RefId'])
  FROM unnest(ARRAY['Sal.Tbl_CustomerDebtorCreditorInfo', 'Sal.Tbl_CustomerDebtorCreditorDocumentsInfo']) t;
