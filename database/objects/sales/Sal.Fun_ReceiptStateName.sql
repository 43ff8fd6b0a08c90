-- The name of a sale document's settlement state (RecieptStatusIndex; empty is not paid).
CREATE OR REPLACE FUNCTION Sal.Fun_ReceiptStateName(p_state integer)
RETURNS varchar LANGUAGE sql IMMUTABLE AS $$
    SELECT (CASE p_state WHEN 3 THEN 'تسويه' WHEN 2 THEN 'پرداخت ناقص' ELSE 'پرداخت نشده' END)::varchar
$$;
GRANT EXECUTE ON FUNCTION Sal.Fun_ReceiptStateName(integer) TO tarvanel_user;

COMMENT ON FUNCTION Sal.Fun_ReceiptStateName IS
    'Name of a sale document''s settlement state. Called by the receipt functions.';
