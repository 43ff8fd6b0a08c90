-- The agents of a customer form a tree, for every writer: a node's parent is a node of the same customer
-- (0 for a main agent), its path is the parent's path and its own key (written here, never taken from the
-- writer), a node keeps its customer, parent and key, and a node with children stays.
CREATE OR REPLACE FUNCTION Sal.Trg_Sal_SellerCustomer_Tree()
RETURNS trigger LANGUAGE plpgsql SECURITY DEFINER SET search_path = Sal, dbo, Main, pg_temp AS $$
DECLARE
    v_router varchar;
BEGIN
    IF TG_OP = 'DELETE' THEN
        -- Only a fresh snapshot after the wait sees a child added meanwhile.
        PERFORM Main.SP_RequireReadCommitted(TG_TABLE_NAME);
        IF EXISTS (SELECT 1 FROM Sal.Tbl_SellerCustomer c WHERE c.Company = OLD.Company AND c.RNChild = OLD.RecNo) THEN
            RAISE EXCEPTION 'ابتدا واسط های فرعی این واسط را حذف کنید.' USING ERRCODE = 'foreign_key_violation';
        END IF;
        RETURN OLD;
    END IF;
    IF TG_OP = 'UPDATE' THEN
        IF (NEW.Company, NEW.RecNo, NEW.RefCustomer, NEW.RNChild) IS DISTINCT FROM
           (OLD.Company, OLD.RecNo, OLD.RefCustomer, OLD.RNChild) THEN
            RAISE EXCEPTION 'جای واسط در درخت مشتری تغییر نمی کند.' USING ERRCODE = 'check_violation';
        END IF;
        NEW.Router := OLD.Router;
        RETURN NEW;
    END IF;
    IF coalesce(NEW.RNChild, 0) = 0 THEN
        NEW.RNChild := 0;
        v_router := '';
    ELSE
        -- The parent is locked so that it is not deleted while its child is being added.
        SELECT c.Router INTO v_router FROM Sal.Tbl_SellerCustomer c
         WHERE c.RecNo = NEW.RNChild AND c.Company + 0 = NEW.Company AND c.RefCustomer = NEW.RefCustomer FOR KEY SHARE;
        IF NOT FOUND THEN
            RAISE EXCEPTION 'ابتدا واسط اصلی را معرفی کنید.' USING ERRCODE = 'foreign_key_violation';
        END IF;
    END IF;
    NEW.Router := v_router || '{' || NEW.RecNo || '}';
    RETURN NEW;
END $$;
REVOKE ALL ON FUNCTION Sal.Trg_Sal_SellerCustomer_Tree() FROM PUBLIC;

CREATE OR REPLACE TRIGGER Trg_Sal_SellerCustomer_Tree BEFORE INSERT OR UPDATE OR DELETE ON Sal.Tbl_SellerCustomer
    FOR EACH ROW EXECUTE FUNCTION Sal.Trg_Sal_SellerCustomer_Tree();

COMMENT ON FUNCTION Sal.Trg_Sal_SellerCustomer_Tree IS 'Trigger function of Trg_Sal_SellerCustomer_Tree.';
COMMENT ON TRIGGER Trg_Sal_SellerCustomer_Tree ON Sal.Tbl_SellerCustomer IS
    'A customer''s agents form a tree: parent of the same customer, path written from it, a node with children stays.';
