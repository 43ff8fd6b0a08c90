-- The stock review's path also filters by the items' sale goods groups (the sales module's
-- Sal.Tbl_GroupObjectDetail); the attribute goes last, where the review's callers bind it.
DO $$
BEGIN
    IF NOT EXISTS (SELECT 1 FROM pg_attribute a JOIN pg_type t ON t.typrelid = a.attrelid
                    JOIN pg_namespace n ON n.oid = t.typnamespace
                    WHERE n.nspname = 'clr' AND t.typname = 'typ_reviewfilter' AND a.attname = 'salgobjects'
                      AND NOT a.attisdropped) THEN
        ALTER TYPE Clr.Typ_ReviewFilter ADD ATTRIBUTE SalGObjects integer[];
    END IF;
END $$;
