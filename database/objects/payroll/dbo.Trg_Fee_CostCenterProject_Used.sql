-- A cost centre's activity link that staffs someone in any month stays: its deletion names the first such
-- person, month and year. The installation's role (upgrades and maintenance) passes.
CREATE OR REPLACE FUNCTION dbo.Trg_Fee_CostCenterProject_Used()
RETURNS trigger LANGUAGE plpgsql SECURITY DEFINER SET search_path = dbo, Main, pg_temp AS $$
DECLARE
    v_use text;
BEGIN
    IF Main.Fun_IsInstallationRole() THEN
        RETURN OLD;
    END IF;
    SELECT ' از این ارتباط برای ' || coalesce(a.NamePersona || ' ' || a.FamilyPersona, '') || ' با کد پرسنلی '
           || pp.PersonelCode || ' در ماه ' || pp.Month || ' سال ' || pp.Year || ' استفاده شده است'
      INTO v_use
      FROM Tbl_Fee_ProjectPersons pp
      LEFT JOIN LATERAL (SELECT * FROM Tbl_Fee_DefinePersonel p WHERE p.PersonelCode = pp.PersonelCode OFFSET 0) p
          ON p.Company = pp.Company
      LEFT JOIN LATERAL (SELECT * FROM Tbl_Acc_DefinePersona a WHERE a.RecNo = p.RNFormal OFFSET 0) a
          ON a.Company = p.Company
     WHERE pp.Company = OLD.Company AND pp.RNCostCenter = OLD.RNCostCenter AND pp.RNProject = OLD.RNProject
       AND pp.RNGroupCostFormal = OLD.RNGroupCostFormal AND pp.RNGroupProjectFormal = OLD.RNGroupProjectFormal
     ORDER BY pp.Year, pp.Month, pp.PersonelCode LIMIT 1;
    IF v_use IS NOT NULL THEN
        RAISE EXCEPTION '%', v_use USING ERRCODE = 'foreign_key_violation';
    END IF;
    RETURN OLD;
END $$;

DROP TRIGGER IF EXISTS Trg_Fee_CostCenterProject_Used ON Tbl_Fee_CostCenterProject;
CREATE TRIGGER Trg_Fee_CostCenterProject_Used BEFORE DELETE ON Tbl_Fee_CostCenterProject
    FOR EACH ROW EXECUTE FUNCTION dbo.Trg_Fee_CostCenterProject_Used();

COMMENT ON FUNCTION dbo.Trg_Fee_CostCenterProject_Used IS
    'Keeps a cost centre''s activity link that staffs someone. Trigger of Tbl_Fee_CostCenterProject.';
COMMENT ON TRIGGER Trg_Fee_CostCenterProject_Used ON Tbl_Fee_CostCenterProject IS
    'Refuses deleting a link that staffs someone (dbo.Trg_Fee_CostCenterProject_Used).';
