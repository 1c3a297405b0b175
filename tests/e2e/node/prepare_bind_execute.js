// node's odbc package in the order it calls the driver: a statement prepared
// once, then bound and executed again and again (each bind describes the
// markers first, and binds as described).
//
//   node prepare_bind_execute.js CONNECTION LENGTH
//
// makes a table, inserts a value of LENGTH 'a's, then one of LENGTH 'b's, on
// one prepared statement, and prints "executed: a", "executed: b", then the
// table's rows as JSON ("rows: [[first letter, length], ...]") and "OK"; on a
// failure "FAILED: " with the error and the driver's records.
const odbc = require('odbc');

async function main(connectionString, length) {
  const connection = await odbc.connect(connectionString);
  try {
    await connection.query('CREATE TABLE words (w string)');
    const statement = await connection.createStatement();
    await statement.prepare('INSERT INTO words VALUES (?)');
    for (const letter of ['a', 'b']) {
      await statement.bind([letter.repeat(length)]);
      await statement.execute();
      console.log('executed: ' + letter);
    }
    await statement.close();
    const rows = await connection.query('SELECT substr(w, 1, 1) AS w1, length(w) AS n FROM words ORDER BY 1');
    console.log('rows: ' + JSON.stringify(rows.map((row) => [row.w1, Number(row.n)])));
  } finally {
    await connection.close();
  }
}

main(process.argv[2], Number(process.argv[3])).then(
  () => console.log('OK'),
  (error) => {
    console.log('FAILED: ' + error.message + ' ' + JSON.stringify(error.odbcErrors || []));
    process.exitCode = 1;
  });
