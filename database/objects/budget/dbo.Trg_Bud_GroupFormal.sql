-- A membership for every writer: the group is a leaf of the account's own kind (its row held, so it takes
-- no subgroup meanwhile).
CREATE OR REPLACE FUNCTION dbo.Trg_Bud_GroupFormal()
RETURNS trigger LANGUAGE plpgsql SECURITY DEFINER SET search_path = dbo, Main, pg_temp AS $$
DECLARE
    v_group record;
BEGIN
    SELECT g.Name, g.FormalType INTO v_group
      FROM Tbl_Bud_DefineGroupFormal g WHERE g.RecNo = NEW.RNGroupFormal AND g.Company + 0 = NEW.Company FOR SHARE;
    IF NOT FOUND THEN
        RETURN NEW; -- the foreign key reports it
    END IF;
    IF EXISTS (SELECT 1 FROM Tbl_Bud_DefineGroupFormal c WHERE c.Company = NEW.Company AND c.Parent = NEW.RNGroupFormal) THEN
        RAISE EXCEPTION 'فقط آخرین لایه قابل انتخاب است' USING ERRCODE = 'check_violation';
    END IF;
    IF NOT EXISTS (SELECT 1 FROM (SELECT * FROM Tbl_Bud_FormalKey k WHERE k.RecNo = NEW.RNFormal OFFSET 0) k
                    WHERE k.Company = NEW.Company AND k.StateFormal = v_group.FormalType) THEN
        RAISE EXCEPTION 'تفضیلی از نوع گروه "%" نیست', v_group.Name USING ERRCODE = 'check_violation';
    END IF;
    RETURN NEW;
END $$;

CREATE OR REPLACE TRIGGER Trg_Bud_GroupFormal BEFORE INSERT OR UPDATE ON Tbl_Bud_GroupFormal
    FOR EACH ROW EXECUTE FUNCTION dbo.Trg_Bud_GroupFormal();

COMMENT ON FUNCTION dbo.Trg_Bud_GroupFormal IS 'Trigger function of Trg_Bud_GroupFormal.';
COMMENT ON TRIGGER Trg_Bud_GroupFormal ON Tbl_Bud_GroupFormal IS
    'A member sits in a leaf group of its own kind.';
