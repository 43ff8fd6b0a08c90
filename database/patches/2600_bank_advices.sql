-- Bank deposit and withdrawal advices (200) and the articles rights of cash documents: the right to open an
-- advice's (229) and a cash receipt's or payment's (218, 223) articles in the article editor.
SELECT Main.SP_AddRights('[[229, 225, "صدور سند", 4], [218, 214, "صدور سند", 4], [223, 219, "صدور سند", 4]]');
