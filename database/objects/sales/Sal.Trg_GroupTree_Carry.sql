-- A group whose code changed hands its new code on to its children in the same statement, each child in
-- turn to its own, so a subtree's codes always begin with its top group's code; a service group hands on its
-- kind the same way. A child on an issued invoice refuses the change as its own edit would.
CREATE OR REPLACE FUNCTION Sal.Trg_GroupTree_Carry()
RETURNS trigger LANGUAGE plpgsql SET search_path = Sal, dbo, Main, pg_temp AS $$
BEGIN
    IF NEW.GroupCode IS DISTINCT FROM OLD.GroupCode THEN
        EXECUTE format('UPDATE Sal.%I SET GroupCode = $1 || substr(GroupCode, $2) WHERE Company = $3 AND RNChild = $4',
                       TG_TABLE_NAME)
          USING NEW.GroupCode, length(OLD.GroupCode) + 1, NEW.Company, NEW.RecNo;
    END IF;
    -- Nested: the other trees' rows have no kind, and an expression is compiled when first run.
    IF TG_TABLE_NAME = 'tbl_groupservice' THEN
        IF NEW.KindService IS DISTINCT FROM OLD.KindService THEN
            UPDATE Sal.Tbl_GroupService SET KindService = NEW.KindService
             WHERE Company = NEW.Company AND RNChild = NEW.RecNo AND KindService IS DISTINCT FROM NEW.KindService;
        END IF;
    END IF;
    RETURN NULL;
END $$;
REVOKE ALL ON FUNCTION Sal.Trg_GroupTree_Carry() FROM PUBLIC;

CREATE OR REPLACE TRIGGER Trg_GroupTree_Carry AFTER UPDATE OF GroupCode ON Sal.Tbl_GroupObject
    FOR EACH ROW EXECUTE FUNCTION Sal.Trg_GroupTree_Carry();
CREATE OR REPLACE TRIGGER Trg_GroupTree_Carry AFTER UPDATE OF GroupCode ON Sal.Tbl_GroupCustomer
    FOR EACH ROW EXECUTE FUNCTION Sal.Trg_GroupTree_Carry();

CREATE OR REPLACE TRIGGER Trg_GroupTree_Carry AFTER UPDATE OF GroupCode, KindService ON Sal.Tbl_GroupService
    FOR EACH ROW EXECUTE FUNCTION Sal.Trg_GroupTree_Carry();

COMMENT ON FUNCTION Sal.Trg_GroupTree_Carry IS
    'Carries a changed group code to the group''s children. Trigger function of Trg_GroupTree_Carry on Sal.Tbl_GroupObject, Sal.Tbl_GroupCustomer and Sal.Tbl_GroupService.';
COMMENT ON TRIGGER Trg_GroupTree_Carry ON Sal.Tbl_GroupObject IS
    'A changed code carries to the subtree (Sal.Trg_GroupTree_Carry).';
COMMENT ON TRIGGER Trg_GroupTree_Carry ON Sal.Tbl_GroupCustomer IS
    'A changed code carries to the subtree (Sal.Trg_GroupTree_Carry).';
COMMENT ON TRIGGER Trg_GroupTree_Carry ON Sal.Tbl_GroupService IS
    'A changed code or kind carries to the subtree (Sal.Trg_GroupTree_Carry).';
