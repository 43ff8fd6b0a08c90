-- The creditor account of a service purchase row comes with a free text kept beside it.
ALTER TABLE dbo.Tbl_Buy_DetailDocument ADD COLUMN IF NOT EXISTS AccDes varchar(150);
