-- Whether an item is counted in one of its units anywhere: its barcodes, the rows of the documents of every
-- system and the contracts, declarations and factors that name the item with a unit. Rows of sales' tables
-- name a service instead where their kind says so (KindOfService 2), and a service's key says nothing of an
-- item. Tables and columns that do not exist yet (later modules) are passed over; a probe that fails raises,
-- so a check that cannot run never lets a change through.
DROP FUNCTION IF EXISTS dbo.Fun_Clr_ScrupleInUse(integer, integer, integer);
CREATE OR REPLACE FUNCTION dbo.Fun_Clr_ScrupleInUse(p_company integer, p_item integer, p_unit integer)
RETURNS boolean LANGUAGE plpgsql STABLE SECURITY DEFINER SET search_path = dbo, Main, pg_temp AS $$
DECLARE
    v_probe text[];
    v_relation regclass;
    v_used boolean;
BEGIN
    -- A user's role asks about its own company only.
    PERFORM Main.Fun_RequireSessionCompany(p_company);
    -- probe: schema, table, item column, unit column, extra condition
    FOREACH v_probe SLICE 1 IN ARRAY ARRAY[
        ['dbo', 'tbl_clr_objectbarcode', 'rnobject', 'rnscruple', ''],
        ['dbo', 'tbl_clr_detaildocument', 'rnobject', 'rnscruple', ''],
        ['sal', 'tbl_detaildocument', 'rnobject', 'rnscruple', ' AND kindofservice = 1'],
        ['clr', 'tbl_detailorderbuy', 'rnobject', 'rnscruple', ''],
        ['sal', 'tbl_detailsaleprice', 'refobject', 'refscruple', ' AND kindofservice = 1'],
        ['sal', 'tbl_objecttreaty', 'refobject', 'refscruple', ' AND kindofservice = 1'],
        ['dbo', 'tbl_buy_objecttreaty', 'refobject', 'refscruple', ' AND kindofservice = 1'],
        ['dbo', 'tbl_clr_detailobjectbuydeclaration', 'refobject', 'refscruple', ' AND kindofservice = 1'],
        ['sal', 'tbl_detailclause', 'refobject', 'refscruple', ' AND kindofservice = 1'],
        ['sal', 'tbl_store_detaildocument', 'recno_object', 'recno_scruple', ' AND kindofservice = 1'],
        ['sal', 'tbl_storesal_list', 'rnobject', 'rnscruple', ''],
        ['sal', 'tbl_storesal_basket_list', 'rnobject', 'rnscruple', ''],
        ['dbo', 'tbl_buy_detailbuy', 'rnobject', 'rnscruple', ''],
        ['dbo', 'tbl_por_newproducttree', 'rnobject', 'rnscruple', ''],
        ['dbo', 'tbl_por_productionobject', 'rnobject', 'rnscruple', ''],
        ['dbo', 'tbl_por_wasterobject', 'rnobject', 'rnscruple', ''],
        ['dbo', 'tbl_por_detailrequest', 'rnobject', 'rnscruple', ' AND kindofservice = 1']]
    LOOP
        v_relation := to_regclass(format('%I.%I', v_probe[1], v_probe[2]));
        CONTINUE WHEN v_relation IS NULL;
        CONTINUE WHEN (SELECT count(*) FROM pg_attribute WHERE attrelid = v_relation
                          AND attname IN (v_probe[3], v_probe[4]) AND attnum > 0 AND NOT attisdropped) < 2;
        EXECUTE format('SELECT EXISTS (SELECT 1 FROM %s WHERE company = $1 AND %I = $2 AND %I = $3%s)', v_relation,
                       v_probe[3], v_probe[4], v_probe[5])
           INTO v_used USING p_company, p_item, p_unit;
        IF v_used THEN
            RETURN true;
        END IF;
    END LOOP;
    RETURN false;
END $$;

REVOKE ALL ON FUNCTION dbo.Fun_Clr_ScrupleInUse(integer, integer, integer) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION dbo.Fun_Clr_ScrupleInUse(integer, integer, integer) TO tarvanel_user;

COMMENT ON FUNCTION dbo.Fun_Clr_ScrupleInUse IS
    'Whether an item is counted in a unit by its barcodes or document rows. Called by TForm_Clr_DefineObject before an edit and by Trg_Clr_DefineObject_Use.';
