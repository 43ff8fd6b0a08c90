-- Once a period has a calculation its conditions, agents and factors are fixed, for every writer: the
-- calculation's figures were made from them. The period row is locked against the calculations' share lock
-- (Trg_Sal_HeadCommission_Period), so a change and a first calculation of one period follow one another;
-- the lock also makes the period's link test (Trg_Sal_Commission_Rules) see the rows being written.
CREATE OR REPLACE FUNCTION Sal.Trg_Sal_CommissionPart_Fixed()
RETURNS trigger LANGUAGE plpgsql SECURITY DEFINER SET search_path = Sal, dbo, Main, pg_temp AS $$
DECLARE
    v_row record;
BEGIN
    FOR v_row IN
        SELECT DISTINCT x.Company, x.RefRecNo
          FROM (SELECT OLD.Company, OLD.RefRecNo WHERE TG_OP <> 'INSERT'
                UNION ALL SELECT NEW.Company, NEW.RefRecNo WHERE TG_OP <> 'DELETE') x
         ORDER BY 1, 2
    LOOP
        PERFORM 1 FROM Sal.Tbl_DefineCommission p
         WHERE p.RecNo = v_row.RefRecNo AND p.Company + 0 = v_row.Company FOR NO KEY UPDATE;
        IF EXISTS (SELECT 1 FROM Sal.Tbl_HeadCommission h
                    WHERE h.Company = v_row.Company AND h.RefCommission = v_row.RefRecNo) THEN
            RAISE EXCEPTION 'از دوره انتخابی در محاسبه پورسانت استفاده شده است.' USING ERRCODE = 'check_violation';
        END IF;
    END LOOP;
    RETURN CASE WHEN TG_OP = 'DELETE' THEN OLD ELSE NEW END;
END $$;
REVOKE ALL ON FUNCTION Sal.Trg_Sal_CommissionPart_Fixed() FROM PUBLIC;

CREATE OR REPLACE TRIGGER Trg_Sal_CommissionPart_Fixed BEFORE INSERT OR UPDATE OR DELETE ON Sal.Tbl_ConditionCommission
    FOR EACH ROW EXECUTE FUNCTION Sal.Trg_Sal_CommissionPart_Fixed();
CREATE OR REPLACE TRIGGER Trg_Sal_CommissionPart_Fixed BEFORE INSERT OR UPDATE OR DELETE ON Sal.Tbl_SellerCommission
    FOR EACH ROW EXECUTE FUNCTION Sal.Trg_Sal_CommissionPart_Fixed();
CREATE OR REPLACE TRIGGER Trg_Sal_CommissionPart_Fixed BEFORE INSERT OR UPDATE OR DELETE ON Sal.Tbl_BelongCommission
    FOR EACH ROW EXECUTE FUNCTION Sal.Trg_Sal_CommissionPart_Fixed();

COMMENT ON FUNCTION Sal.Trg_Sal_CommissionPart_Fixed IS 'Trigger function of Trg_Sal_CommissionPart_Fixed.';
COMMENT ON TRIGGER Trg_Sal_CommissionPart_Fixed ON Sal.Tbl_ConditionCommission IS
    'Conditions of a period with a calculation are fixed.';
COMMENT ON TRIGGER Trg_Sal_CommissionPart_Fixed ON Sal.Tbl_SellerCommission IS
    'Agents of a period with a calculation are fixed.';
COMMENT ON TRIGGER Trg_Sal_CommissionPart_Fixed ON Sal.Tbl_BelongCommission IS
    'Factors of a period with a calculation are fixed.';
