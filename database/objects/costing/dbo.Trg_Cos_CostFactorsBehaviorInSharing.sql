-- A cost-behaviour row that a station allocation uses is deleted by no writer (the window's delete and
-- delete-all, the copy onto a station, a direct DELETE): the allocation's next save would read the account
-- as all fixed. The allocation goes first.
CREATE OR REPLACE FUNCTION dbo.Fun_Cos_CostFactorsBehaviorInSharing() RETURNS trigger
LANGUAGE plpgsql SET search_path = dbo, Main, pg_temp AS $$
BEGIN
    IF dbo.Fun_Cos_BehaviorInSharing(OLD.Company, OLD.RNPeriod, coalesce(OLD.RNStation, OLD.RNStation1),
                                      OLD.RNMoeinType, OLD.SharingBasisId) THEN
        RAISE EXCEPTION 'از ردیف انتخابی در اطلاعات تسهیم استفاده شده' USING ERRCODE = 'check_violation';
    END IF;
    RETURN OLD;
END $$;

CREATE OR REPLACE TRIGGER Trg_Cos_CostFactorsBehaviorInSharing BEFORE DELETE ON dbo.Tbl_Cos_CostFactorsBehavior
    FOR EACH ROW EXECUTE FUNCTION dbo.Fun_Cos_CostFactorsBehaviorInSharing();

COMMENT ON FUNCTION dbo.Fun_Cos_CostFactorsBehaviorInSharing IS
    'Keeps the behaviour rows a station allocation uses. Trigger of Tbl_Cos_CostFactorsBehavior.';
COMMENT ON TRIGGER Trg_Cos_CostFactorsBehaviorInSharing ON dbo.Tbl_Cos_CostFactorsBehavior IS
    'Refuses deleting a behaviour row a station allocation uses.';
