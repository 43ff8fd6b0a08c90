-- A sale customer's record version, so that another user's save or a change of the customers' lists
-- between the customer window's read and its save refuses that save.
SELECT Main.SP_VersionRecords('sal.customer', 'Sal.Tbl_DefineCustomer', ARRAY['RecNo'], 'Company', false);
