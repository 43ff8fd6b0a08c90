-- A sale form's voucher-line description templates have a record version of their own, named by the form,
-- so that another user's save between the templates window's read and its save refuses that save.
SELECT Main.SP_VersionRecords('sal.desaccounting', 'Sal.Tbl_DesAccounting', ARRAY['RefForm'], 'Company', false);
