-- The agents and hits of an inactive period's calculations are neither added, changed nor deleted, for every
-- writer, the installation's role included (the header's own rule is Trg_Sal_HeadCommission_Period). When
-- the calculation itself is going (its delete cascades) there is nothing left to hold.
CREATE OR REPLACE FUNCTION Sal.Trg_Sal_Commission_Period()
RETURNS trigger LANGUAGE plpgsql SECURITY DEFINER SET search_path = Sal, dbo, Main, pg_temp AS $$
DECLARE
    v_row record := CASE WHEN TG_OP = 'DELETE' THEN OLD ELSE NEW END;
    v_active smallint;
BEGIN
    IF TG_TABLE_NAME = 'tbl_detailcommission' THEN
        SELECT d.IsActive INTO v_active
          FROM (SELECT * FROM Sal.Tbl_HeadCommission h WHERE h.RecNo = v_row.RefRecNo OFFSET 0) h
          JOIN LATERAL (SELECT * FROM Sal.Tbl_DefineCommission d WHERE d.RecNo = h.RefCommission OFFSET 0) d
              ON d.Company = h.Company
         WHERE h.Company = v_row.Company;
    ELSE
        SELECT d.IsActive INTO v_active
          FROM (SELECT * FROM Sal.Tbl_DetailCommission a WHERE a.DRecNo = v_row.RefDRecNo OFFSET 0) a
          JOIN LATERAL (SELECT * FROM Sal.Tbl_HeadCommission h WHERE h.RecNo = a.RefRecNo OFFSET 0) h
              ON h.Company = a.Company
          JOIN LATERAL (SELECT * FROM Sal.Tbl_DefineCommission d WHERE d.RecNo = h.RefCommission OFFSET 0) d
              ON d.Company = h.Company
         WHERE a.Company = v_row.Company;
    END IF;
    IF FOUND AND coalesce(v_active, 0) <> 1 THEN
        RAISE EXCEPTION 'دوره انتخابی غیر فعال می باشد.' USING ERRCODE = 'check_violation';
    END IF;
    RETURN v_row;
END $$;
REVOKE ALL ON FUNCTION Sal.Trg_Sal_Commission_Period() FROM PUBLIC;

CREATE OR REPLACE TRIGGER Trg_Sal_Commission_Period BEFORE INSERT OR UPDATE OR DELETE ON Sal.Tbl_DetailCommission
    FOR EACH ROW EXECUTE FUNCTION Sal.Trg_Sal_Commission_Period();
CREATE OR REPLACE TRIGGER Trg_Sal_Commission_Period BEFORE INSERT OR UPDATE OR DELETE ON Sal.Tbl_SubCommission
    FOR EACH ROW EXECUTE FUNCTION Sal.Trg_Sal_Commission_Period();

COMMENT ON FUNCTION Sal.Trg_Sal_Commission_Period IS 'Trigger function of Trg_Sal_Commission_Period.';
COMMENT ON TRIGGER Trg_Sal_Commission_Period ON Sal.Tbl_DetailCommission IS
    'The agents of an inactive period''s calculation stay as they are.';
COMMENT ON TRIGGER Trg_Sal_Commission_Period ON Sal.Tbl_SubCommission IS
    'The hits of an inactive period''s calculation stay as they are.';
