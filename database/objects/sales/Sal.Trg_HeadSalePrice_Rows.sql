-- A declaration's rows carry its status: a status move is written into its rows in the same statement.
CREATE OR REPLACE FUNCTION Sal.Trg_HeadSalePrice_Rows()
RETURNS trigger LANGUAGE plpgsql SECURITY DEFINER SET search_path = Sal, Main, pg_temp AS $$
BEGIN
    UPDATE Sal.Tbl_DetailSalePrice s SET DIndexStatus = NEW.IndexStatus
     WHERE s.Company = NEW.Company AND s.RefRecNo = NEW.RecNo AND s.DIndexStatus <> NEW.IndexStatus;
    RETURN NULL;
END $$;
REVOKE ALL ON FUNCTION Sal.Trg_HeadSalePrice_Rows() FROM PUBLIC;

CREATE OR REPLACE TRIGGER Trg_HeadSalePrice_Rows AFTER UPDATE OF IndexStatus ON Sal.Tbl_HeadSalePrice
    FOR EACH ROW WHEN (OLD.IndexStatus IS DISTINCT FROM NEW.IndexStatus)
    EXECUTE FUNCTION Sal.Trg_HeadSalePrice_Rows();

COMMENT ON FUNCTION Sal.Trg_HeadSalePrice_Rows IS
    'Writes a declaration''s new status into its rows. Trigger function of Trg_HeadSalePrice_Rows.';
COMMENT ON TRIGGER Trg_HeadSalePrice_Rows ON Sal.Tbl_HeadSalePrice IS
    'The rows of a declaration take its status (Sal.Trg_HeadSalePrice_Rows).';
