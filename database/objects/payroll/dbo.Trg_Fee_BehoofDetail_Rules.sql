-- An item's settings for an employment type and insurance. A change needs the right of what it changes:
-- the properties 655, the formulas and their date 656, the calculation order 661, the payslip order 660,
-- the display order 658 (decree items) or 659 (monthly items); the row keeps its item, type and insurance.
-- The server stamps every write with its kind, time and user, so no writer names another. An item is not
-- detached from the pair while a formula of another item, a decree or a payslip of the pair uses it.
CREATE OR REPLACE FUNCTION dbo.Trg_Fee_BehoofDetail_Rules()
RETURNS trigger LANGUAGE plpgsql SECURITY DEFINER SET search_path = dbo, Main, pg_temp AS $$
DECLARE
    v_props boolean;
    v_formula boolean;
    v_kind integer;
    v_message text;
    v_right integer;
BEGIN
    IF TG_OP = 'INSERT' THEN
        NEW.ChangeIndex := 0;
        NEW.ChangeDate := localtimestamp;
        NEW.ChangeUser := session_user;
        RETURN NEW;
    END IF;
    IF TG_OP = 'DELETE' THEN
        v_message := dbo.Fun_Fee_DetachRefusal(OLD.Company, OLD.BehoofCode, OLD.EmployeeCode, OLD.CodeInsurance);
        IF v_message IS NOT NULL THEN
            RAISE EXCEPTION '%', v_message USING ERRCODE = 'restrict_violation';
        END IF;
        RETURN OLD;
    END IF;

    IF (OLD.Company, OLD.BehoofCode, OLD.EmployeeCode, OLD.CodeInsurance)
       IS DISTINCT FROM (NEW.Company, NEW.BehoofCode, NEW.EmployeeCode, NEW.CodeInsurance) THEN
        RAISE EXCEPTION 'تنظیمات عامل به عامل، نوع استخدام و بیمه دیگری منتقل نمی شود'
            USING ERRCODE = 'restrict_violation';
    END IF;
    v_props := (OLD.ON_OFF, OLD.DayCounter, OLD.FishView, OLD.SumFishNoView, OLD.FiatView, OLD.HasCoef,
                OLD.FiatPrintView, OLD.Insurancable, OLD.Taxable, OLD.YearsBase, OLD.Marriage, OLD.Sumable,
                OLD.IncomeNo, OLD.Subable, OLD.Aggregation, OLD.AggregationScore, OLD.FixCostProject, OLD.Timeshit,
                OLD.SelectAccount, OLD.NotCash, OLD.Depository)
               IS DISTINCT FROM
               (NEW.ON_OFF, NEW.DayCounter, NEW.FishView, NEW.SumFishNoView, NEW.FiatView, NEW.HasCoef,
                NEW.FiatPrintView, NEW.Insurancable, NEW.Taxable, NEW.YearsBase, NEW.Marriage, NEW.Sumable,
                NEW.IncomeNo, NEW.Subable, NEW.Aggregation, NEW.AggregationScore, NEW.FixCostProject, NEW.Timeshit,
                NEW.SelectAccount, NEW.NotCash, NEW.Depository);
    v_formula := (OLD.FromDate, OLD.FormulList, OLD.FormulDesList, OLD.FormulMerge, OLD.FormulCeil,
                  OLD.FormulCeilDes, OLD.FormulCeilMerge)
                 IS DISTINCT FROM
                 (NEW.FromDate, NEW.FormulList, NEW.FormulDesList, NEW.FormulMerge, NEW.FormulCeil,
                  NEW.FormulCeilDes, NEW.FormulCeilMerge);
    IF NOT Main.Fun_IsInstallationRole() THEN
        IF v_props AND NOT Main.Fun_HasRight(655) THEN
            v_right := 655;
        ELSIF v_formula AND NOT Main.Fun_HasRight(656) THEN
            v_right := 656;
        ELSIF OLD.CalculateNO IS DISTINCT FROM NEW.CalculateNO AND NOT Main.Fun_HasRight(661) THEN
            v_right := 661;
        ELSIF OLD.FishViewNO IS DISTINCT FROM NEW.FishViewNO AND NOT Main.Fun_HasRight(660) THEN
            v_right := 660;
        ELSIF OLD.FormViewNO IS DISTINCT FROM NEW.FormViewNO THEN
            SELECT m.BehoofTypeIndex INTO v_kind FROM (SELECT * FROM Tbl_Fee_BehoofMaster m
                                                               WHERE m.BehoofCode = NEW.BehoofCode OFFSET 0) m
             WHERE m.Company = NEW.Company;
            IF NOT Main.Fun_HasRight(CASE WHEN v_kind = 2 THEN 659 ELSE 658 END) THEN
                v_right := CASE WHEN v_kind = 2 THEN 659 ELSE 658 END;
            END IF;
        END IF;
        IF v_right IS NOT NULL THEN
            RAISE EXCEPTION 'permission denied: UPDATE on dbo.tbl_fee_behoofdetail needs right %', v_right
                USING ERRCODE = 'insufficient_privilege';
        END IF;
    END IF;
    IF v_formula THEN
        NEW.ChangeIndex := 2;
    ELSIF OLD.CalculateNO IS DISTINCT FROM NEW.CalculateNO THEN
        NEW.ChangeIndex := 3;
    ELSIF v_props THEN
        NEW.ChangeIndex := 1;
    ELSIF (OLD.FishViewNO, OLD.FormViewNO) IS DISTINCT FROM (NEW.FishViewNO, NEW.FormViewNO) THEN
        NEW.ChangeIndex := 4;
    ELSE
        NEW.ChangeIndex := OLD.ChangeIndex;
        NEW.ChangeDate := OLD.ChangeDate;
        NEW.ChangeUser := OLD.ChangeUser;
        RETURN NEW;
    END IF;
    NEW.ChangeDate := localtimestamp;
    NEW.ChangeUser := session_user;
    RETURN NEW;
END $$;
REVOKE ALL ON FUNCTION dbo.Trg_Fee_BehoofDetail_Rules() FROM PUBLIC;

CREATE OR REPLACE TRIGGER Trg_Fee_BehoofDetail_Rules BEFORE INSERT OR UPDATE OR DELETE ON Tbl_Fee_BehoofDetail
    FOR EACH ROW EXECUTE FUNCTION dbo.Trg_Fee_BehoofDetail_Rules();

COMMENT ON FUNCTION dbo.Trg_Fee_BehoofDetail_Rules IS
    'Asks the right of what a settings change changes, stamps the change and keeps an item in use attached. Trigger function of Trg_Fee_BehoofDetail_Rules.';
COMMENT ON TRIGGER Trg_Fee_BehoofDetail_Rules ON Tbl_Fee_BehoofDetail IS
    'Rights per column, change stamp and the detach check of an item''s settings (dbo.Trg_Fee_BehoofDetail_Rules).';
